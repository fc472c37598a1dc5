#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// Pixels kept for a frame round a window not framed yet: a title bar and borders.
constexpr int kFrameRoom = 40;
constexpr int kGap = 8; // between the owner and the window beside it

QRect Inside(QRect frame, const QRect& screen)
{
    frame.moveLeft(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height() + 1)));
    return frame;
}

long long Covered(const QRect& frame, const QRect& other)
{
    const QRect both = frame.intersected(other);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

} // namespace

QRect PlaceBeside(const QRect& owner, QSize frame, QSize smallest, const QRect& screen,
                  const std::vector<QRect>& taken)
{
    const auto coveredBy = [&](const QRect& place) {
        long long covered = Covered(place, owner);
        for (const QRect& other : taken)
            covered += Covered(place, other);
        return covered;
    };
    const auto sides = [&](QSize size) {
        return std::vector<QRect>{
            QRect(QPoint(owner.right() + 1 + kGap, owner.top()), size),
            QRect(QPoint(owner.left() - kGap - size.width(), owner.top()), size),
            QRect(QPoint(owner.left(), owner.bottom() + 1 + kGap), size),
            QRect(QPoint(owner.left(), owner.top() - kGap - size.height()), size),
        };
    };
    for (const QRect& place : sides(frame))
        if (const QRect inside = Inside(place, screen); coveredBy(inside) == 0)
            return inside;
    // The free bands beside the owner, in the same order.
    const QRect bands[] = {
        QRect(QPoint(owner.right() + 1 + kGap, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(owner.left() - 1 - kGap, screen.bottom())),
        QRect(QPoint(screen.left(), owner.bottom() + 1 + kGap), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(screen.right(), owner.top() - 1 - kGap)),
    };
    for (std::size_t side = 0; side < std::size(bands); ++side) {
        const QSize size = frame.boundedTo(bands[side].size());
        if (size.width() < smallest.width() || size.height() < smallest.height())
            continue;
        const QRect inside = Inside(sides(size)[side], bands[side]);
        if (coveredBy(inside) == 0)
            return inside;
    }
    QRect best = Inside(sides(frame)[0], screen);
    long long least = coveredBy(best);
    for (const QRect& place : sides(frame)) {
        const QRect inside = Inside(place, screen);
        if (const long long covered = coveredBy(inside); covered < least) {
            least = covered;
            best = inside;
        }
    }
    return best;
}

QSize SizeWithin(QSize wanted, const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    return wanted.boundedTo(QSize(area.width() - kFrameRoom / 2, area.height() - kFrameRoom));
}

void PlaceBesideOwner(QWidget& window, const QWidget& owner, const std::vector<const QWidget*>& taken)
{
    const QWidget* ownerWindow = owner.window();
    const QScreen* screen = ownerWindow->screen() ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen || !ownerWindow->isVisible())
        return;
    const QRect ownerFrame = ownerWindow->frameGeometry();
    // The owner's frame is the best guess of the one this window will get.
    const QRect ownerClient = ownerWindow->geometry();
    QSize margins(ownerFrame.width() - ownerClient.width(), ownerFrame.height() - ownerClient.height());
    const QSize frame = window.size() + margins;
    if (window.layout())
        window.layout()->activate(); // the smallest size its layout allows, known before it is shown
    const QSize smallest = window.minimumSize().expandedTo(window.minimumSizeHint()).expandedTo(window.size() / 2) + margins;
    std::vector<QRect> others;
    for (const QWidget* other : taken)
        if (other && other != &window && other->isVisible())
            others.push_back(other->frameGeometry());
    const QRect place = PlaceBeside(ownerFrame, frame, smallest, screen->availableGeometry(), others);
    window.resize(place.size() - margins);
    // move() places the frame of a window not shown yet.
    window.move(place.topLeft());
}
