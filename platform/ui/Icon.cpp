#include "Icon.h"

#include "Resources.h"

#include <algorithm>
#include <map>
#include <memory>

// An icon is kept as images rather than pixmaps: images need no running application, so
// the cache can outlive it at exit.
struct HICON__ {
    std::vector<QImage> images; // smallest first
};

HICON AfxLoadIcon(int id)
{
    static std::map<int, std::unique_ptr<HICON__>> loaded; // user-interface thread only
    if (const auto it = loaded.find(id); it != loaded.end())
        return it->second.get();
    const platform::ui::IconResource* resource = platform::ui::FindIcon(id);
    if (!resource)
        return nullptr;
    auto icon = std::make_unique<HICON__>();
    for (const platform::ui::IconImage& picture : resource->images) {
        QImage image = QImage::fromData(picture.png.data(), static_cast<int>(picture.png.size()), "PNG");
        if (!image.isNull())
            icon->images.push_back(std::move(image));
    }
    if (icon->images.empty())
        return nullptr;
    std::sort(icon->images.begin(), icon->images.end(),
              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    return loaded.emplace(id, std::move(icon)).first->second.get();
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

namespace platform::ui {

const std::vector<QImage>& IconImages(HICON icon)
{
    static const std::vector<QImage> none;
    return icon ? icon->images : none;
}

QImage IconPicture(HICON icon, int size)
{
    const std::vector<QImage>& images = IconImages(icon);
    if (images.empty())
        return {};
    for (const QImage& image : images)
        if (image.width() >= size)
            return image.width() == size ? image : image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return images.back().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon MergedIcon(HICON bigIcon, HICON smallIcon)
{
    QIcon icon;
    for (HICON handle : {smallIcon, bigIcon})
        for (const QImage& image : IconImages(handle))
            icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace platform::ui
