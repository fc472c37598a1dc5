#include "HelpPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace {

constexpr const char* kHelpFolder = "showerwalk/help";

QString PageOf(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::MainDialog:
        return QStringLiteral("README.md");
    case HelpTopic::ResultsWindows:
        break;
    }
    return QStringLiteral("docs/results-windows.md");
}

QString ViewerName(HelpTopic topic)
{
    return topic == HelpTopic::MainDialog ? QStringLiteral("helpViewerMainDialog") : QStringLiteral("helpViewerResults");
}

} // namespace

QStringList HelpFolders()
{
    QStringList folders;
    folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") +
                               QString::fromLatin1(kHelpFolder));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(data + QLatin1Char('/') + QString::fromLatin1(kHelpFolder));
    return folders;
}

QString HelpFile(HelpTopic topic)
{
    for (const QString& folder : HelpFolders()) {
        const QFileInfo page(folder + QLatin1Char('/') + PageOf(topic));
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return {};
}

QWidget* MakeHelpViewer(HelpTopic topic)
{
    auto* viewer = new QTextBrowser;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setObjectName(ViewerName(topic));
    viewer->setWindowTitle(QStringLiteral("Showerwalk 도움말"));
    viewer->setOpenExternalLinks(true); // web addresses in the desktop's browser
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), viewer);
    QObject::connect(close, &QShortcut::activated, viewer, &QWidget::close);
    const QString file = HelpFile(topic);
    if (file.isEmpty())
        viewer->setPlainText(QStringLiteral("도움말 파일 %1을(를) 찾을 수 없습니다. 찾아본 곳:\n%2")
                                 .arg(PageOf(topic), HelpFolders().join(QLatin1Char('\n'))));
    else
        viewer->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
    viewer->resize(720, 560);
    return viewer;
}

void ShowHelp(QWidget* viewer)
{
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

QWidget* OpenHelp(QWidget* from, HelpTopic topic)
{
    QWidget* owner = from ? from->window() : nullptr;
    QWidget* viewer = owner ? owner->findChild<QTextBrowser*>(ViewerName(topic), Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer) {
        viewer = MakeHelpViewer(topic);
        if (owner)
            viewer->setParent(owner, viewer->windowFlags() | Qt::Window);
    }
    ShowHelp(viewer);
    return viewer;
}
