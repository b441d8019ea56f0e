// The checks of the desktop the game starts in, around the toolkit's start, so that no desktop
// makes the game abort, hang or stay silent.
#include "app/environment.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <fontconfig/fontconfig.h>  // declarations only: see libraryFunction()
#include <xcb/xcb.h>

namespace janken {
namespace {

// Set and not empty, as Qt reads its own variables.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::string lowercase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The value after a Qt command-line option such as -platform (or --platform), if given.
std::optional<std::string> qtOption(int argc, char** argv, const char* option) {
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-') ++arg;
        if (std::strcmp(arg, option) == 0) return std::string(argv[i + 1]);
    }
    return std::nullopt;
}

// The platform names Qt will try, in its order: the first that loads wins. Qt 6.4 and 6.8 on
// Debian try Wayland first when WAYLAND_DISPLAY is set (even empty) or the session type is
// wayland, then X11; a platform named on the command line or in QT_QPA_PLATFORM replaces that
// list and may itself be a list separated by ';'. Arguments after ':' are the plugin's own.
// `chosenBy` names where a list that replaces Qt's own came from, else stays empty.
std::vector<std::string> platformsToTry(int argc, char** argv, std::string& chosenBy) {
    std::string list = "xcb";
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    if (std::getenv("WAYLAND_DISPLAY") != nullptr ||
        (sessionType != nullptr && std::strcmp(sessionType, "wayland") == 0))
        list = "wayland;xcb";
    if (auto chosen = variable("QT_QPA_PLATFORM")) {
        list = *chosen;
        chosenBy = "QT_QPA_PLATFORM";
    }
    if (auto chosen = qtOption(argc, argv, "-platform")) {
        list = *chosen;
        chosenBy = "-platform";
    }

    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(start, end - start);
        item = lowercase(item.substr(0, item.find(':')));
        if (!item.empty()) names.push_back(item);
        start = end + 1;
    }
    return names;
}

// The keys of every platform plugin Qt can find (the names QT_QPA_PLATFORM takes), read from
// the plugins' metadata without loading them. Only once Qt has failed to open its display, to say
// why.
QStringList installedPlatforms() {
    QStringList dirs;
    if (auto path = variable("QT_QPA_PLATFORM_PLUGIN_PATH"))
        dirs << QString::fromLocal8Bit(path->c_str());
    if (auto paths = variable("QT_PLUGIN_PATH"))
        for (const QString& dir :
             QString::fromLocal8Bit(paths->c_str()).split(QLatin1Char(':'), Qt::SkipEmptyParts))
            dirs << dir + QStringLiteral("/platforms");
    dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");

    QStringList keys;
    for (const QString& dir : dirs) {
        for (const QFileInfo& file :
             QDir(dir).entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            if (!meta.value(QStringLiteral("IID"))
                     .toString()
                     .contains(QStringLiteral("QPlatformIntegrationFactoryInterface")))
                continue;
            for (const QJsonValue key : meta.value(QStringLiteral("MetaData"))
                                            .toObject()
                                            .value(QStringLiteral("Keys"))
                                            .toArray())
                if (!keys.contains(key.toString().toLower())) keys << key.toString().toLower();
        }
    }
    keys.sort();
    return keys;
}

// A function of xcb or fontconfig, by its declaration's type; nullptr when missing. Both come
// with Qt's own libraries, so the function is found among what is loaded already, and the library
// is opened only where it is not. They are not linked: a library the program names stands ahead
// of all that Qt's libraries depend on in the order the dynamic linker searches, and is searched
// in vain for most of the ~11,000 symbols looked up at every start, at a cost (half a million
// instructions) above both checks together.
constexpr char kXcb[] = "libxcb.so.1";
constexpr char kFontconfig[] = "libfontconfig.so.1";
template <typename Function>
Function* libraryFunction(const char* library, const char* name) {
    void* found = ::dlsym(RTLD_DEFAULT, name);
    if (found == nullptr)
        if (void* opened = ::dlopen(library, RTLD_LAZY | RTLD_LOCAL)) found = ::dlsym(opened, name);
    return reinterpret_cast<Function*>(found);
}

// Empty when the X display answers; else why not.
std::string tryX11(const std::optional<std::string>& display) {
    if (!display) return "DISPLAY is not set";
    const auto connect = libraryFunction<decltype(xcb_connect)>(kXcb, "xcb_connect");
    const auto hasError =
        libraryFunction<decltype(xcb_connection_has_error)>(kXcb, "xcb_connection_has_error");
    const auto disconnect = libraryFunction<decltype(xcb_disconnect)>(kXcb, "xcb_disconnect");
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr)
        return "X display '" + *display +
               "' cannot be tried: the X client library (libxcb) is missing";
    int screen = 0;
    xcb_connection_t* connection = connect(display->c_str(), &screen);
    const int error = hasError(connection);
    disconnect(connection);
    const std::string name = "X display '" + *display + "'";
    switch (error) {
        case 0: return {};
        case XCB_CONN_CLOSED_PARSE_ERR: return name + " is not a display name";
        case XCB_CONN_CLOSED_INVALID_SCREEN: return name + " has no such screen";
        default: return name + " does not answer or refuses the connection";
    }
}

// Empty when the Wayland compositor's socket accepts a connection; else why not. The socket is
// found the way the Wayland client library finds it.
std::string tryWayland() {
    if (variable("WAYLAND_SOCKET")) return {};  // a connection handed over by the launcher
    const std::string name = variable("WAYLAND_DISPLAY").value_or("wayland-0");
    std::string path = name;
    if (name.front() != '/') {
        const auto runtime = variable("XDG_RUNTIME_DIR");
        if (!runtime) return "Wayland display '" + name + "': XDG_RUNTIME_DIR is not set";
        path = *runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return "Wayland socket '" + path + "': name too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "Wayland socket '" + path + "': " + std::strerror(errno);
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(fd);
    if (result == 0) return {};
    return "Wayland socket '" + path + "': " + std::strerror(error);
}

}  // namespace

void reopenClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one, as the lower ones are open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

std::optional<std::string> displayProblem(int argc, char** argv) {
    std::string chosenBy;
    const std::vector<std::string> platforms = platformsToTry(argc, argv, chosenBy);
    const QStringList installed = installedPlatforms();
    std::optional<std::string> display =
        qtOption(argc, argv, "-display");  // Qt's X11 support reads it too
    if (!display) display = variable("DISPLAY");

    std::string tried;
    for (const std::string& platform : platforms) {
        std::string problem;
        const bool hasPlugin = installed.contains(QString::fromStdString(platform));
        if (platform == "xcb") {
            problem = tryX11(display);
            if (problem.empty() && !hasPlugin)
                problem = "X display '" + *display +
                          "' answers, but Qt's X11 support (its xcb plugin) is not installed";
        } else if (platform.starts_with("wayland")) {
            problem = tryWayland();
            if (problem.empty() && !hasPlugin)
                problem =
                    "a Wayland display answers, but Qt's Wayland support (package qt6-wayland) is "
                    "not installed";
        } else if (!hasPlugin) {
            problem = chosenBy + " names the display platform '" + platform +
                      "', which is not installed (installed: " +
                      installed.join(QStringLiteral(", ")).toStdString() + ")";
        }
        if (problem.empty()) return std::nullopt;
        tried += (tried.empty() ? "" : "; ") + problem;
    }
    if (tried.empty()) tried = chosenBy + " names no display platform";
    return "no display to show the window on (" + tried +
           "); start the game from a desktop session: its menu, or a terminal inside it";
}

namespace {

// What guardDisplayOpening() keeps until the display is open.
struct DisplayGuard {
    // A copy: QApplication takes its own options (-platform, -display) out of main's arguments.
    std::vector<std::string> arguments;
    QtMessageHandler next = nullptr;
    // A message held back, with the parts of its context that outlive the call (Qt's own literals).
    struct Held {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };
    std::vector<Held> held;
    std::mutex heldLock;  // Qt's own threads (its bus connection's, say) may have a word too
};
DisplayGuard guard;

void guardMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        const std::lock_guard<std::mutex> lock(guard.heldLock);
        guard.held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt can open no display, or put no window on it, and is about to abort: say why instead, and
    // end.
    std::vector<char*> argv;
    for (std::string& argument : guard.arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string line;
    if (const auto problem =
            displayProblem(static_cast<int>(guard.arguments.size()), argv.data())) {
        line = *problem;
    } else {
        const QString reason = text.section(QLatin1Char('\n'), 0, 0).trimmed();
        line = "no display to show the window on (Qt: " + reason.toStdString() +
               "); start the game from a desktop session: its menu, or a terminal inside it";
    }
    std::fprintf(stderr, "rapiko-milte: %s\n", line.c_str());
    std::fflush(stderr);
    // Not exit(): Qt is half way through starting, and no destructor of its may run now.
    std::_Exit(1);
}

}  // namespace

void guardDisplayOpening(int argc, char** argv) {
    guard.arguments.assign(argv, argv + argc);
    guard.next = qInstallMessageHandler(guardMessage);
}

void displayOpened() {
    qInstallMessageHandler(guard.next);
    std::vector<DisplayGuard::Held> held;
    {
        const std::lock_guard<std::mutex> lock(guard.heldLock);
        held.swap(guard.held);
    }
    for (const DisplayGuard::Held& message : held)
        qt_message_output(
            message.type,
            QMessageLogContext(message.file, message.line, message.function, message.category),
            message.text);
}

void keepToAnExistingSessionBus() {
    if (variable("DBUS_SESSION_BUS_ADDRESS")) return;
    // The bus library looks for a socket of the user's own at $XDG_RUNTIME_DIR/bus before it
    // would launch a bus; only when that is missing is there nothing to find.
    if (auto runtime = variable("XDG_RUNTIME_DIR")) {
        struct stat socket {};
        if (::stat((*runtime + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode) &&
            socket.st_uid == ::getuid())
            return;
    }
    // An address of no known kind: connecting fails at once, quietly, and nothing is launched.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

FontIndexPlaces systemFontIndexPlaces() {
    // The folders the game's own font packages install into come first: there the first index
    // read finds the font on nearly every system. Then the whole tree of Debian's fonts.conf.
    return {"/var/cache/fontconfig",
            {"/usr/share/fonts/opentype/ipafont-gothic", "/usr/share/fonts/opentype/noto",
             "/usr/share/fonts", "/usr/local/share/fonts"}};
}

bool japaneseFontInFontIndex(const FontIndexPlaces& places) {
    const auto configCreate =
        libraryFunction<decltype(FcConfigCreate)>(kFontconfig, "FcConfigCreate");
    const auto configLoad = libraryFunction<decltype(FcConfigParseAndLoadFromMemory)>(
        kFontconfig, "FcConfigParseAndLoadFromMemory");
    const auto configDestroy =
        libraryFunction<decltype(FcConfigDestroy)>(kFontconfig, "FcConfigDestroy");
    const auto indexLoad = libraryFunction<decltype(FcDirCacheLoad)>(kFontconfig, "FcDirCacheLoad");
    const auto indexUnload =
        libraryFunction<decltype(FcDirCacheUnload)>(kFontconfig, "FcDirCacheUnload");
    const auto indexFonts =
        libraryFunction<decltype(FcCacheCopySet)>(kFontconfig, "FcCacheCopySet");
    const auto fontsDestroy =
        libraryFunction<decltype(FcFontSetDestroy)>(kFontconfig, "FcFontSetDestroy");
    const auto indexSubfolderCount =
        libraryFunction<decltype(FcCacheNumSubdir)>(kFontconfig, "FcCacheNumSubdir");
    const auto indexSubfolder =
        libraryFunction<decltype(FcCacheSubdir)>(kFontconfig, "FcCacheSubdir");
    const auto fontLanguages =
        libraryFunction<decltype(FcPatternGetLangSet)>(kFontconfig, "FcPatternGetLangSet");
    const auto languagesHave =
        libraryFunction<decltype(FcLangSetHasLang)>(kFontconfig, "FcLangSetHasLang");
    if (!configCreate || !configLoad || !configDestroy || !indexLoad || !indexUnload ||
        !indexFonts || !fontsDestroy || !indexSubfolderCount || !indexSubfolder || !fontLanguages ||
        !languagesHave)
        return false;

    // Reading the whole configuration (fonts.conf and its dozens of conf.d files) is what costs
    // fontconfig several milliseconds at start-up; the index folder is all this needs of it.
    FcConfig* config = configCreate();
    if (config == nullptr) return false;
    std::string indexFolder;  // the folder's name as XML text: no markup may come through
    for (const char c : places.indexFolder) {
        switch (c) {
            case '&': indexFolder += "&amp;"; break;
            case '<': indexFolder += "&lt;"; break;
            case '>': indexFolder += "&gt;"; break;
            default: indexFolder += c;
        }
    }
    const std::string configText =
        "<fontconfig><cachedir>" + indexFolder + "</cachedir></fontconfig>";
    bool found = false;
    if (configLoad(config, reinterpret_cast<const FcChar8*>(configText.c_str()), FcFalse)) {
        // A stack: the last is looked at next, and each index's subfolders go on top.
        std::vector<std::string> folders(places.fontFolders.rbegin(), places.fontFolders.rend());
        while (!found && !folders.empty()) {
            const std::string folder = folders.back();
            folders.pop_back();
            FcCache* index =
                indexLoad(reinterpret_cast<const FcChar8*>(folder.c_str()), config, nullptr);
            if (index == nullptr) continue;
            if (FcFontSet* fonts = indexFonts(index)) {
                for (int i = 0; i < fonts->nfont && !found; ++i) {
                    // "ja" covered as the toolkit judges a font for its Japanese writing system.
                    FcLangSet* languages = nullptr;
                    found =
                        fontLanguages(fonts->fonts[i], FC_LANG, 0, &languages) == FcResultMatch &&
                        languagesHave(languages, reinterpret_cast<const FcChar8*>("ja")) !=
                            FcLangDifferentLang;
                }
                fontsDestroy(fonts);
            }
            for (int i = indexSubfolderCount(index) - 1; i >= 0; --i)
                folders.emplace_back(reinterpret_cast<const char*>(indexSubfolder(index, i)));
            indexUnload(index);
        }
    }
    configDestroy(config);
    return found;
}

bool japaneseFontInSystemFontIndex() {
    // Only fontconfig itself can name the font folders of another configuration.
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (std::getenv(name) != nullptr) return false;
    return japaneseFontInFontIndex(systemFontIndexPlaces());
}

void warnWithoutJapaneseFont() {
    if (japaneseFontInSystemFontIndex()) return;
    // Fontconfig configured otherwise, or its index out of date: the toolkit's own answer, which
    // costs reading fontconfig's whole configuration now instead of when the first line shows.
    if (!QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) return;
    QString packages = QStringLiteral(JANKEN_FONT_PACKAGES);
    packages.replace(QStringLiteral(" | "), QStringLiteral(" or "));
    std::fprintf(stderr,
                 "rapiko-milte: warning: no Japanese font is installed, so the game's text shows "
                 "as empty boxes; install %s\n",
                 packages.toLocal8Bit().constData());
}

}  // namespace janken
