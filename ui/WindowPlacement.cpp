#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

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

QPoint PlaceBeside(const QRect& owner, QSize frame, const QRect& screen, const std::vector<QRect>& taken)
{
    const QRect places[] = {
        QRect(QPoint(owner.right() + 1 + kGap, owner.top()), frame),
        QRect(QPoint(owner.left() - kGap - frame.width(), owner.top()), frame),
        QRect(QPoint(owner.left(), owner.bottom() + 1 + kGap), frame),
        QRect(QPoint(owner.left(), owner.top() - kGap - frame.height()), frame),
    };
    QPoint best = Inside(places[0], screen).topLeft();
    long long least = std::numeric_limits<long long>::max();
    for (const QRect& place : places) {
        const QRect inside = Inside(place, screen);
        long long covered = Covered(inside, owner);
        for (const QRect& other : taken)
            covered += Covered(inside, other);
        if (covered < least) {
            least = covered;
            best = inside.topLeft();
        }
        if (covered == 0)
            break;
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
    std::vector<QRect> others;
    for (const QWidget* other : taken)
        if (other && other != &window && other->isVisible())
            others.push_back(other->frameGeometry());
    // move() places the frame of a window not shown yet.
    window.move(PlaceBeside(ownerFrame, frame, screen->availableGeometry(), others));
}
