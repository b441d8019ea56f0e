# Writes the page into the site folder: its template with its style and the title screen that web/title.cpp printed.
#
# Run as a script (cmake -DTITLE=... -DSTYLE=... -DTEMPLATE=... -DOUT=... -P). The page's style
# goes in whole, so the title needs no other file than the page and its pictures.
file(READ ${STYLE} PAGE_STYLE)
file(READ ${TITLE} printed)
foreach(part style head stage)
  string(FIND "${printed}" "--- ${part}\n" start)
  if(start LESS 0)
    message(FATAL_ERROR "the title's ${part} is missing from ${TITLE}")
  endif()
  string(LENGTH "--- ${part}\n" skip)
  math(EXPR start "${start} + ${skip}")
  string(SUBSTRING "${printed}" ${start} -1 rest)
  string(FIND "${rest}" "\n--- " end)
  string(SUBSTRING "${rest}" 0 ${end} text)
  string(TOUPPER ${part} name)
  set(TITLE_${name} "${text}")
endforeach()
configure_file(${TEMPLATE} ${OUT} @ONLY)
