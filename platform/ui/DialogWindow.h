#pragma once

#include <QDialog>

#include <vector>

class CDialog;
class QPaintEvent;

namespace platform::ui {

// The dialog's window: it hands keys, closing and painting to the dialog object's
// message handling. Internal to platform/ui.
// - Enter presses the push button with the focus, or else the template's default one;
//   Escape sends IDCANCEL and F1 ID_HELP;
// - the close box is the system menu's Close, which the dialog decides on;
// - arrow keys on a push button move the focus round the push button's group;
// - destroyed by anyone but its dialog object (its widget deleted, or its native window
//   destroyed by another program), it sends the dialog WM_DESTROY first.
class DialogWindow final : public QDialog {
public:
    DialogWindow(CDialog* owner, QWidget* parent);
    ~DialogWindow() override;

    // The native window has been destroyed by another program (the window system's
    // notice, handed on by the platform's watch on it).
    void NativeWindowDestroyed();

    // The dialog object is going away before its window: nothing reaches it any more.
    void Disown() noexcept { m_owner = nullptr; }
    CDialog* Owner() const noexcept { return m_owner; }

    // Controls in template order; a control with WS_GROUP (and the first) starts a group.
    void AddControl(QWidget* control, bool startsGroup);
    // The default painting of the paint under way (WM_PAINT's default handling).
    void DefaultPaint();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // Escape and the close box have their own routes; nothing may end the dialog behind
    // the program's back.
    void reject() override {}

private:
    // The template's default push button; Qt moves its own default mark to whichever push
    // button has the focus, so it cannot be asked.
    int DefaultButtonId() const;
    void SendCommand(int id);
    QWidget* GroupNeighbour(QWidget* control, int step) const;

    struct Control {
        QWidget* widget;
        bool startsGroup;
    };

    CDialog* m_owner;
    QPaintEvent* m_paint = nullptr;
    std::vector<Control> m_controls; // children of this window, template order
};

} // namespace platform::ui
