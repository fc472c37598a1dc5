#pragma once

class CWnd;
class QWidget;

namespace platform::ui {

struct DialogItemTemplate;

// Turns one control of a dialog template into its widget, a child of parent (the
// dialog's window): push buttons, edit boxes, statics (text or icon), list boxes and
// trackbars, each with the styles that change its behaviour. Null for a class it does
// not know. Position, size, identifier and focus are the dialog's to set. Internal to
// platform/ui.
QWidget* MakeControl(const DialogItemTemplate& item, QWidget* parent);

// Has the control tell the dialog what the user does with it, as the platform's controls
// notify their parent: a push button's click as WM_COMMAND/BN_CLICKED, every trackbar move
// (drag, click, keys, wheel) as WM_HSCROLL (WM_VSCROLL for a vertical one) with the
// trackbar as the scroll bar, a notifying list box's selection and double click as
// LBN_SELCHANGE and LBN_DBLCLK.
void ConnectNotifications(CWnd& dialog, QWidget* control, const DialogItemTemplate& item);

} // namespace platform::ui
