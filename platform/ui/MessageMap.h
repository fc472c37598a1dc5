#pragma once

#include "WinTypes.h"

#include <span>

class CCmdTarget;
class CWnd;

// Message maps: a static table per class from a window message (or a command identifier
// with its notification code) to a member handler, searched from the most derived class
// towards its bases. A class lists its entries with the helpers below, each of which
// names the handler as a template argument and fixes the signature the message has:
//
//   const platform::ui::MessageMapEntry CMyDlg::kMessageEntries[] = {
//       platform::ui::OnBnClicked<&CMyDlg::OnGoClicked>(IDC_GO),
//       platform::ui::OnWmHScroll<&CMyDlg::OnHScroll>(),
//   };
namespace platform::ui {

using MessageThunk = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message = 0;
    UINT code = 0; // WM_COMMAND only: the notification code
    UINT id = 0;   // WM_COMMAND only: the control or command identifier
    MessageThunk thunk = nullptr;
};

struct MessageMap {
    const MessageMap* base = nullptr;
    std::span<const MessageMapEntry> entries;
};

// The first entry for this message in the map or its bases, null when there is none.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, WPARAM wParam) noexcept;

namespace detail {
template <class>
struct MemberOf;
template <class T, class F>
struct MemberOf<F T::*> {
    using Class = T;
};
template <auto Handler>
using ClassOf = typename MemberOf<decltype(Handler)>::Class;

template <auto Handler>
ClassOf<Handler>& Target(CCmdTarget& target)
{
    return static_cast<ClassOf<Handler>&>(target);
}
} // namespace detail

// WM_COMMAND from a control with the given notification code: void Handler().
template <auto Handler>
constexpr MessageMapEntry OnControlNotify(UINT code, UINT id)
{
    return {WM_COMMAND, code, id, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
                (detail::Target<Handler>(target).*Handler)();
                return 0;
            }};
}

template <auto Handler>
constexpr MessageMapEntry OnBnClicked(UINT id)
{
    return OnControlNotify<Handler>(BN_CLICKED, id);
}

// A menu or accelerator command (code 0), void Handler().
template <auto Handler>
constexpr MessageMapEntry OnCommand(UINT id)
{
    return OnControlNotify<Handler>(0, id);
}

// WM_SYSCOMMAND: void Handler(UINT nID, LPARAM lParam).
template <auto Handler>
constexpr MessageMapEntry OnWmSysCommand()
{
    return {WM_SYSCOMMAND, 0, 0, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {
                (detail::Target<Handler>(target).*Handler)(static_cast<UINT>(wParam), lParam);
                return 0;
            }};
}

// WM_PAINT: void Handler().
template <auto Handler>
constexpr MessageMapEntry OnWmPaint()
{
    return {WM_PAINT, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
                (detail::Target<Handler>(target).*Handler)();
                return 0;
            }};
}

// WM_QUERYDRAGICON: HCURSOR Handler().
template <auto Handler>
constexpr MessageMapEntry OnWmQueryDragIcon()
{
    return {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
                return reinterpret_cast<LRESULT>((detail::Target<Handler>(target).*Handler)());
            }};
}

// Defined with CWnd, which the scroll thunk needs whole.
CWnd* ScrollBarFromParam(LPARAM lParam);

// WM_HSCROLL: void Handler(UINT code, UINT pos, CWnd* scrollBar), the scroll bar being
// the object attached to the control that sent it.
template <auto Handler>
constexpr MessageMapEntry OnWmHScroll()
{
    return {WM_HSCROLL, 0, 0, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {
                (detail::Target<Handler>(target).*Handler)(LOWORD(wParam), HIWORD(wParam),
                                                           ScrollBarFromParam(lParam));
                return 0;
            }};
}

} // namespace platform::ui

// Anything that receives commands: windows and the application.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // The class's own map, chained to its base's.
    virtual const platform::ui::MessageMap* GetMessageMap() const;
    // Runs the handler mapped to this message; false when the map has none.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};
