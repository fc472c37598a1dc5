#include "ProgramCommandLine.h"

#include "ShowerwalkVersion.h"

#include <string_view>

namespace showerwalk {
namespace {

// The manual page (packaging/showerwalk.1.in) says the same at more length.
constexpr std::string_view kHelp =
    "Usage: showerwalk [QT-OPTION]...\n"
    "  or:  showerwalk --help | --version\n"
    "\n"
    "Opens the Showerwalk window: a side view of rain that a person crosses at the speed\n"
    "typed, each crossing counting the drops that hit; everything is set in its window.\n"
    "Its walks and finished sweeps are kept in $XDG_DATA_HOME/showerwalk/ (by default\n"
    "~/.local/share/showerwalk/) and shown as earlier results on the next start.\n"
    "\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Qt takes its own options from the command line; those that apply here include:\n"
    "  -platform NAME[:OPTIONS]  the window system plugin (xcb, wayland, offscreen)\n"
    "  -display DISPLAY          the X display to open the window on (xcb)\n"
    "  -platformtheme THEME      the desktop theme plugin\n"
    "  -style STYLE              the widget style (Fusion, Windows)\n"
    "  -stylesheet FILE          a Qt style sheet for the windows\n"
    "Other arguments are ignored.\n";

} // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out)
{
    if (argc != 2 || argv == nullptr || argv[1] == nullptr)
        return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--help")
        out << kHelp;
    else if (argument == "--version")
        out << "showerwalk " << SHOWERWALK_VERSION << '\n';
    else
        return std::nullopt;
    out.flush();
    return out ? 0 : 1;
}

} // namespace showerwalk
