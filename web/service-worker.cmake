# Writes the service worker into the site folder: its version, a digest of every file there, and
# the files it keeps at install.
#
# Run as a script (cmake -DSITE=... -DTEMPLATE=... -P) once everything else is in the folder, so
# that any change of any file makes a new version.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 VERSION)
# The page (its style inside it), its script, the game's module and the small icon: what the title
# needs before any picture. Pictures come later, at the density of the page's screen.
set(SHELL "'./', 'page.mjs', 'janken.mjs', 'janken.wasm', 'manifest.webmanifest', 'icon-32.png'")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
