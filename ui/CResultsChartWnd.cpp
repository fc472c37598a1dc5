#include "CResultsChartWnd.h"

#include "ChartView.h"
#include "ResultsChart.h"
#include "ResultsCsv.h"
#include "plot/ChartFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OwnedWindow.h"
#include "WindowKeys.h"
#include "KeyboardBack.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QVBoxLayout>

#include <vector>

namespace {

// The size of a saved picture, pixels: the window's own size would make pictures that
// depend on how the window happened to be sized.
constexpr QSize kImageSize{1200, 800};

QString WithSuffix(QString fileName, const QString& selectedFilter, const QString& svgFilter)
{
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += selectedFilter == svgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    return fileName;
}

} // namespace

CResultsChartWnd::CResultsChartWnd(ResultsStore& store, SweepWindowOptions sweepOptions, QWidget* parent)
    : QWidget(parent, platform::ui::OwnedWindowFlags()), m_store(store), m_sweepOptions(sweepOptions)
{
    setWindowTitle(QStringLiteral("결과 그래프"));
    setObjectName(QStringLiteral("resultsChartWindow"));

    m_chart = new ChartView;
    m_chart->setObjectName(QStringLiteral("resultsChart"));

    auto* saveImage = new QPushButton(QStringLiteral("그림 저장(&S)..."));
    saveImage->setObjectName(QStringLiteral("saveImage"));
    auto* saveCsv = new QPushButton(QStringLiteral("CSV 저장(&V)..."));
    saveCsv->setObjectName(QStringLiteral("saveCsv"));
    auto* sweep = new QPushButton(QStringLiteral("자동 비교(&A)..."));
    sweep->setObjectName(QStringLiteral("openSweep"));
    auto* close = new QPushButton(QStringLiteral("닫기"));
    close->setObjectName(QStringLiteral("close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveImage);
    buttons->addWidget(saveCsv);
    buttons->addWidget(sweep);
    buttons->addStretch();
    buttons->addWidget(close);
    m_walkList = new QListWidget;
    m_walkList->setObjectName(QStringLiteral("walkList"));
    m_walkList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_walkList->setMinimumWidth(150);
    m_walkList->setMaximumWidth(220);
    // The list's own menu, which also carries the keys: Delete while the window is active.
    auto* removeChosen = new QAction(QStringLiteral("선택한 결과 지우기(&D)"), m_walkList);
    removeChosen->setObjectName(QStringLiteral("removeChosen"));
    removeChosen->setShortcut(QKeySequence::Delete);
    removeChosen->setShortcutContext(Qt::WindowShortcut);
    auto* clearAll = new QAction(QStringLiteral("모든 결과 지우기(&L)"), m_walkList);
    clearAll->setObjectName(QStringLiteral("clearAll"));
    clearAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    clearAll->setShortcutContext(Qt::WindowShortcut);
    // Clearing all asks nothing, but can be undone until this window closes.
    m_undoClear = new QAction(QStringLiteral("지운 결과 되돌리기(&U)"), m_walkList);
    m_undoClear->setObjectName(QStringLiteral("undoClear"));
    m_undoClear->setShortcut(QKeySequence::Undo);
    m_undoClear->setShortcutContext(Qt::WindowShortcut);
    m_undoClear->setEnabled(false);
    m_walkList->addAction(removeChosen);
    m_walkList->addAction(clearAll);
    m_walkList->addAction(m_undoClear);
    addAction(m_undoClear);
    connect(m_undoClear, &QAction::triggered, this, &CResultsChartWnd::UndoClear);
    m_walkList->setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(removeChosen);
    addAction(clearAll);
    connect(removeChosen, &QAction::triggered, this, &CResultsChartWnd::RemoveChosenWalks);
    connect(clearAll, &QAction::triggered, this, &CResultsChartWnd::ClearAllWalks);

    auto* shown = new QHBoxLayout;
    shown->addWidget(m_chart, 1);
    shown->addWidget(m_walkList);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shown, 1);
    layout->addLayout(buttons);

    connect(saveImage, &QPushButton::clicked, this, &CResultsChartWnd::ChooseImageFile);
    connect(saveCsv, &QPushButton::clicked, this, &CResultsChartWnd::ChooseCsvFile);
    connect(sweep, &QPushButton::clicked, this, [this] { OpenSweepWindow(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The dialog's key for the sweep window opens it from here too.
    auto* openSweep = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    openSweep->setContext(Qt::WindowShortcut);
    connect(openSweep, &QShortcut::activated, this, [this] { OpenSweepWindow(); });
    AddWindowKeys(*this, HelpTopic::ResultsWindows);

    m_subscription = m_store.Subscribe([this] { Redraw(); });
    Redraw();
    resize(SizeWithin(QSize(820, 560), screen()));
}

CResultsChartWnd::~CResultsChartWnd()
{
    m_store.Unsubscribe(m_subscription);
    // A sweep window of this one's own goes with it; one the dialog keeps (ShareSweepWindow)
    // stays, its sweep running, as closing this window leaves it.
    if (m_sweepWindow == &m_ownSweepWindow)
        delete m_ownSweepWindow.data();
}

void CResultsChartWnd::Open()
{
    if (!isVisible() && parentWidget())
        PlaceBesideOwner(*this, *parentWidget(), {m_sweepWindow->data()});
    show();
    raise();
    activateWindow();
}

CSweepWnd* CResultsChartWnd::OpenSweepWindow()
{
    QPointer<CSweepWnd>& sweep = *m_sweepWindow;
    if (!sweep) {
        // A window of the dialog's, as this one is: shown without this one, and raised
        // above the dialog as its own tool.
        QWidget* owner = parentWidget() ? parentWidget()->window() : this;
        sweep = new CSweepWnd(m_store, m_sweepOptions, owner);
        sweep->setAttribute(Qt::WA_DeleteOnClose);
        PlaceBesideOwner(*sweep, *owner, {this});
    }
    sweep->show();
    sweep->raise();
    sweep->activateWindow();
    return sweep;
}

void CResultsChartWnd::Redraw()
{
    // The walks change only when a walk finishes; a sweep's crossings, which arrive by the
    // hundred, change nothing here.
    if (m_store.WalksRevision() == m_drawnWalks)
        return;
    m_drawnWalks = m_store.WalksRevision();
    m_chart->SetChart(WalksChart(m_store.Walks(), m_store.EarlierWalks()));
    std::vector<QString> lines;
    for (std::size_t i = 0; i < m_store.Walks().size(); ++i) {
        QString line = QString::fromStdString(FormatResultLine(m_store.Walks()[i]));
        if (i < m_store.EarlierWalks())
            line = QStringLiteral("(이전) ") + line;
        lines.push_back(std::move(line));
    }
    // A walk that finishes adds its line below the others and leaves the user's choice of
    // lines alone; only a removal makes the list again.
    bool onlyAppended = lines.size() >= static_cast<std::size_t>(m_walkList->count());
    for (int row = 0; onlyAppended && row < m_walkList->count(); ++row)
        onlyAppended = m_walkList->item(row)->text() == lines[static_cast<std::size_t>(row)];
    if (!onlyAppended)
        m_walkList->clear();
    for (auto i = static_cast<std::size_t>(m_walkList->count()); i < lines.size(); ++i)
        m_walkList->addItem(lines[i]);
}

void CResultsChartWnd::RemoveChosenWalks()
{
    std::vector<std::size_t> chosen;
    for (const QModelIndex& index : m_walkList->selectionModel()->selectedRows())
        chosen.push_back(static_cast<std::size_t>(index.row()));
    m_store.RemoveWalks(std::move(chosen));
}

void CResultsChartWnd::ClearAllWalks()
{
    if (m_store.Walks().empty())
        return;
    m_cleared = m_store.Walks();
    m_clearedEarlier = m_store.EarlierWalks();
    m_store.ClearWalks();
    m_undoClear->setEnabled(true);
}

void CResultsChartWnd::UndoClear()
{
    if (m_cleared.empty())
        return;
    m_store.PutBackWalks(std::move(m_cleared), m_clearedEarlier);
    m_cleared.clear();
    m_undoClear->setEnabled(false);
}

void CResultsChartWnd::closeEvent(QCloseEvent* event)
{
    // The undo lasts until the window closes.
    m_cleared.clear();
    m_undoClear->setEnabled(false);
    QWidget::closeEvent(event);
}

bool CResultsChartWnd::SaveImage(const QString& fileName)
{
    QString error;
    if (!plot::ImageFormatFor(fileName)) {
        AfxMessageBox("그림은 .png 또는 .svg 파일로만 저장할 수 있습니다.");
        return false;
    }
    if (!plot::SaveChart(m_chart->Chart(), fileName, kImageSize, plot::DefaultChartStyle(18.0), &error)) {
        AfxMessageBox(("그림을 저장할 수 없습니다: " + error).toStdString());
        return false;
    }
    return true;
}

bool CResultsChartWnd::SaveCsv(const QString& fileName)
{
    // Written whole or not at all: a failure leaves what the name held before.
    QSaveFile file(fileName);
    const std::string csv = ResultsCsv(m_store);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), static_cast<qint64>(csv.size())) < 0 ||
        !file.commit()) {
        AfxMessageBox(("CSV 파일을 저장할 수 없습니다: " + file.errorString()).toStdString());
        return false;
    }
    return true;
}

void CResultsChartWnd::ChooseImageFile()
{
    const QString png = QStringLiteral("PNG 그림 (*.png)");
    const QString svg = QStringLiteral("SVG 그림 (*.svg)");
    QString selected = png;
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("그림 저장"), QStringLiteral("결과 그래프.png"),
                                                          png + QStringLiteral(";;") + svg, &selected,
                                                          QFileDialog::DontUseNativeDialog);
    if (!fileName.isEmpty())
        SaveImage(WithSuffix(fileName, selected, svg));
    GiveKeyboardBack(this);
}

void CResultsChartWnd::ChooseCsvFile()
{
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("CSV 저장"), QStringLiteral("결과.csv"),
                                                    QStringLiteral("CSV 파일 (*.csv)"), nullptr,
                                                    QFileDialog::DontUseNativeDialog);
    if (!fileName.isEmpty()) {
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += QStringLiteral(".csv");
        SaveCsv(fileName);
    }
    GiveKeyboardBack(this);
}
