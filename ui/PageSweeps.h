#pragma once

#include "KeptSweeps.h"
#include "SweepButtons.h"
#include "SweepSave.h"
#include "SweepSession.h"
#include "SweepStatusText.h"
#include "plot/Chart.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What either page of the sweep window does with its mode's sweeps, written once: runs one
// on a session and keeps its crossings as they arrive (KeptSweepsOf), the progress bar
// and the line under it, the sweep shown (the page's last, or else the last of the earlier
// runs' kept sweeps), "저장" of it, and "기록 지우기" with its "되돌리기" (or Ctrl+Z, which the
// window hands to the page shown), which lasts until EndUndo (the window closing).
// The page keeps its boxes, its chart and what it says of its settings. User-interface
// thread only.
template <class Mode>
class PageSweepsOf {
public:
    using Kept = KeptSweepsOf<Mode>;
    using Record = SweepRecordOf<Mode>;
    using Session = SweepSessionOf<Mode>;

    // What the page does: reads its boxes and runs a sweep ("실행", Enter), draws its chart
    // again when the sweeps change (at most every kRedrawMs while crossings arrive), and
    // lets its boxes be edited or not while a sweep runs.
    struct PageHooks {
        std::function<void()> run;
        std::function<void()> redraw;
        std::function<void(bool running)> running;
    };
    // The object names of the buttons (SweepButtons' order), of the progress bar and of
    // the line under it: each page's own, which its tests and keys find them by.
    struct Names {
        std::array<const char*, 5> buttons;
        const char* bar;
        const char* line;
    };

    // `page` owns the session and the widgets made here, and this object (which it ends
    // before its children, whose going emits nothing).
    PageSweepsOf(QWidget* page, Kept& kept, const Names& names, typename Session::Engine engine, PageHooks hooks)
        : m_kept(kept), m_buttons(MakeSweepButtons(names.buttons)), m_hooks(std::move(hooks)),
          m_session(new Session(page, std::move(engine)))
    {
        QObject::connect(m_buttons.run, &QPushButton::clicked, page, [this] { m_hooks.run(); });
        QObject::connect(m_buttons.cancel, &QPushButton::clicked, page, [this] { Cancel(); });
        QObject::connect(m_buttons.forget, &QPushButton::clicked, page, [this] { Clear(); });
        QObject::connect(m_buttons.undoForget, &QPushButton::clicked, page, [this] { Undo(); });
        m_progress = new QProgressBar;
        m_progress->setObjectName(QString::fromUtf8(names.bar));
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        m_status = new QLabel(ReadyText());
        m_status->setObjectName(QString::fromUtf8(names.line));
        m_redraw.setSingleShot(true);
        m_redraw.setInterval(kRedrawMs);
        QObject::connect(&m_redraw, &QTimer::timeout, page, [this] { m_hooks.redraw(); });
        SayEarlier();
    }
    PageSweepsOf(const PageSweepsOf&) = delete;
    PageSweepsOf& operator=(const PageSweepsOf&) = delete;

    // The buttons' row ("저장" is for the page to connect).
    const SweepButtons& Buttons() const noexcept { return m_buttons; }
    QLabel* Status() const noexcept { return m_status; }

    // Lays `page` out as both pages are: on the left `boxes`, the buttons, the progress bar
    // and its line, then `below` (what the page shows of its settings) and room to spare;
    // on the right `chart`, taking the rest.
    void LayOut(QWidget* page, QLayout* boxes, std::initializer_list<QWidget*> below, QWidget* chart) const
    {
        auto* side = new QVBoxLayout;
        side->addLayout(boxes);
        side->addLayout(m_buttons.row);
        side->addWidget(m_progress);
        side->addWidget(m_status);
        for (QWidget* widget : below)
            side->addWidget(widget);
        side->addStretch();
        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addLayout(side);
        layout->addWidget(chart, 1);
    }

    bool Running() const { return m_session->Running(); }
    // Starts `plan` on `jobs` workers (0: one per core), kept with `csvHeader`; the page
    // has checked it. False while a sweep runs.
    bool Run(const typename Mode::Plan& plan, std::string csvHeader, int jobs)
    {
        if (Running())
            return false;
        m_sweep = m_kept.Begin(plan, std::move(csvHeader));
        const std::size_t total = experiment::CrossingCount(plan);
        m_progress->setRange(0, static_cast<int>(total));
        m_progress->setValue(0);
        m_status->setText(QStringLiteral("0 / %1번 건넘").arg(total));
        typename Session::Callbacks callbacks;
        callbacks.crossing = [this](const typename Mode::Result& result) { OnCrossing(result); };
        callbacks.progress = [this](std::size_t finished, std::size_t all) { OnProgress(finished, all); };
        callbacks.ended = [this](SweepEnd end) { OnEnded(end); };
        m_session->Start(m_kept.Sweeps()[*m_sweep].plan, jobs, std::move(callbacks));
        ShowState(true);
        m_hooks.redraw();
        return true;
    }
    void Cancel()
    {
        m_session->Cancel();
        m_buttons.cancel->setEnabled(false); // until the end arrives, which is moments away
    }
    void Stop() { m_session->Cancel(); }
    // Hands over, while the page still stands, whatever the thread had posted: for the
    // page's destructor, so that every crossing finished before it went is kept.
    void Finish() { m_session->Finish(); }
    // Which buttons work: "실행" while none runs, "취소" while one does.
    void ShowState(bool running)
    {
        m_buttons.run->setEnabled(!running);
        m_buttons.cancel->setEnabled(running);
        m_hooks.running(running);
    }

    // This page's last sweep, by its number in the kept sweeps, if it has run one.
    std::optional<std::size_t> Index() const noexcept { return m_sweep; }
    // Null: none to show.
    const Record* Shown() const
    {
        if (m_sweep)
            return &m_kept.Sweeps()[*m_sweep];
        return m_kept.Earlier().empty() ? nullptr : &m_kept.Earlier().back();
    }
    // The sweep shown, or an empty one (no points, no crossings) when there is none.
    const Record& ShownOrNone() const
    {
        static const Record none;
        const Record* shown = Shown();
        return shown ? *shown : none;
    }
    bool ShowsEarlier() const { return !m_sweep && Shown(); }

    // "저장" of the sweep shown: its crossings as `csv` spells them, or `chart` as a picture
    // (SaveSweepAs); false, after a message over `over`, when there is none or it fails.
    bool SaveAs(QWidget* over, const QString& fileName, std::function<std::string(const Record&)> csv,
                std::function<plot::Chart()> chart) const
    {
        const Record* shown = Shown();
        if (!shown) {
            platform::ui::MessageBoxOver(over, "저장할 결과가 없습니다: 먼저 “실행”을 누르세요.");
            return false;
        }
        return SaveSweepAs(over, fileName, [shown, &csv] { return csv(*shown); }, chart);
    }

    // "기록 지우기": no kept sweep comes back on the next start, and an earlier run's sweep
    // shown goes; "되돌리기" is offered, with the keyboard on it.
    void Clear()
    {
        const bool earlierShown = ShowsEarlier();
        m_forgotten = m_kept.Earlier();
        m_kept.Clear();
        m_buttons.undoForget->setVisible(true);
        m_buttons.undoForget->setFocus(Qt::OtherFocusReason); // Space (or Ctrl+Z, which a box keeps for itself) undoes
        if (earlierShown)
            m_status->setText(ReadyText());
        m_hooks.redraw();
    }
    // "되돌리기": what the last Clear forgot comes back, kept in the file again; nothing
    // when there is nothing to undo.
    void Undo()
    {
        if (!m_forgotten)
            return;
        m_kept.PutBack(std::move(*m_forgotten));
        m_forgotten.reset();
        m_buttons.undoForget->setVisible(false);
        SayEarlier();
        m_hooks.redraw();
    }
    bool CanUndo() const noexcept { return m_forgotten.has_value(); }
    // The window closes: what was cleared is gone for good.
    void EndUndo()
    {
        m_forgotten.reset();
        m_buttons.undoForget->setVisible(false);
    }

private:
    static constexpr int kRedrawMs = 100;

    static QString ReadyText() { return QStringLiteral("설정을 고르고 “실행”을 누르세요."); }
    void SayEarlier()
    {
        if (ShowsEarlier())
            m_status->setText(EarlierSweepText(Shown()->crossings.size()));
    }

    void OnCrossing(const typename Mode::Result& result)
    {
        m_kept.Add(*m_sweep, result);
        // Crossings may finish by the thousand a second, and the chart summarises all of
        // them: it is made again at most every kRedrawMs while they arrive.
        if (!m_redraw.isActive())
            m_redraw.start();
    }
    void OnProgress(std::size_t finished, std::size_t total)
    {
        m_progress->setValue(static_cast<int>(std::min(finished, total)));
        m_status->setText(SweepProgressText(finished, total, m_session->SecondsLeft(finished, total)));
    }
    void OnEnded(SweepEnd end)
    {
        m_kept.End(*m_sweep, end == SweepEnd::Completed);
        const Record& ended = m_kept.Sweeps()[*m_sweep];
        const std::size_t finished = ended.crossings.size();
        // The bar says what is kept: the crossings delivered in order.
        m_progress->setValue(static_cast<int>(finished));
        m_status->setText(SweepEndText(end, finished, experiment::CrossingCount(ended.plan), m_session->ElapsedSeconds()));
        ShowState(false);
        m_redraw.stop();
        m_hooks.redraw();
    }

    Kept& m_kept;
    SweepButtons m_buttons;
    PageHooks m_hooks;
    Session* m_session; // the page's child
    QProgressBar* m_progress;
    QLabel* m_status;
    std::optional<std::size_t> m_sweep;        // this page's last sweep in m_kept.Sweeps()
    std::optional<std::vector<Record>> m_forgotten; // what "기록 지우기" took, until undone
    QTimer m_redraw;
};
