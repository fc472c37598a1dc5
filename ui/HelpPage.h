#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The installed documentation page of each window, shown by F1 (and the main dialog's
// "도움말" entry): the main dialog's is the README, the results chart's and the sweep
// window's the page on the windows beside the dialog.
enum class HelpTopic { MainDialog, ResultsWindows };

// Where the program's help pages lie, first found first: beside the program
// (<prefix>/bin/../share/showerwalk/help, also a build tree's), then the data
// folders (XDG_DATA_HOME, XDG_DATA_DIRS).
QStringList HelpFolders();
// The page of a topic in those folders; empty when none holds it.
QString HelpFile(HelpTopic topic);

// The program's own simple viewer of the topic's page, not shown yet, with no owner: a
// window that reads the Markdown and follows its links to the other pages (Escape closes
// it). Without the page it says where it looked.
QWidget* MakeHelpViewer(HelpTopic topic);
// Shows a viewer, raised, with the keyboard.
void ShowHelp(QWidget* viewer);

// Shows the topic's page in the program's own simple viewer (a window of `from`'s, one
// per topic, raised again on the next F1), which reads the Markdown and follows its links
// to the other pages. Without the page it says where it looked. Returns the viewer.
QWidget* OpenHelp(QWidget* from, HelpTopic topic);
