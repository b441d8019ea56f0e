// Checks of the desktop the game is started in: descriptors, display, session bus and fonts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace janken {

// Reopens standard input, output and error on /dev/null where they arrive closed, so that no
// file opened later (the display connection above all) becomes descriptor 0, 1 or 2 and gets
// written into by a stray warning. Call first thing, before anything opens a file.
void reopenClosedStandardStreams();

// Tries the display platforms Qt will try, in Qt's order (command line -platform, else
// QT_QPA_PLATFORM, else Wayland when the session says so, then X11): the plugin must be
// installed and, for X11 and Wayland, the display must accept a connection. Returns nothing
// when the first platform that would work is found; otherwise one line, without a trailing
// newline, saying what was tried and how to start the game.
std::optional<std::string> displayProblem(int argc, char** argv);

// Call right before QApplication, with main's arguments: where Qt cannot open a display or put
// a window on it, it ends the program, which Qt would abort with a core dump, with exit status 1
// and one line on standard error saying why (displayProblem(), or Qt's own reason where that
// finds none). Until displayOpened(), Qt's other messages are held back, so that such a line
// comes alone. Costs nothing where the display opens: the reasons are looked into only when not.
void guardDisplayOpening(int argc, char** argv);

// Call once the window is shown: Qt's messages go out again, those held back first.
void displayOpened();

// Without a session bus (no DBUS_SESSION_BUS_ADDRESS and no socket at $XDG_RUNTIME_DIR/bus)
// points the bus library at no bus at all, so it never launches a bus of its own (a daemon
// that outlives the game and files in the home folder). With a bus nothing changes.
// Call before QApplication.
void keepToAnExistingSessionBus();

// Where a font index is read: the folder fc-cache writes its index files into, and the font
// folders to look in, in order; each folder's index names its subfolders, which are looked in
// next.
struct FontIndexPlaces {
    std::string indexFolder;
    std::vector<std::string> fontFolders;
};

// The system's: the index fc-cache writes into /var/cache/fontconfig for the font folders of
// Debian's fonts.conf, rewritten whenever a font package comes or goes.
FontIndexPlaces systemFontIndexPlaces();

// Whether the font index at `places` lists a font that covers Japanese; reads only index files,
// writes nothing. A folder whose index is missing or older than the folder counts as holding no
// font.
bool japaneseFontInFontIndex(const FontIndexPlaces& places);

// japaneseFontInFontIndex(systemFontIndexPlaces()), and false, as it cannot say, when
// fontconfig is told to read another configuration (FONTCONFIG_FILE, FONTCONFIG_PATH,
// FONTCONFIG_SYSROOT).
bool japaneseFontInSystemFontIndex();

// After QApplication: when no installed font covers Japanese, writes one warning line on
// standard error naming the packages that bring one. The game then goes on as well as it can.
// Asks the system font index first and the toolkit only when the index cannot say.
void warnWithoutJapaneseFont();

}  // namespace janken
