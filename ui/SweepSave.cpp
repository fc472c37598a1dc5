#include "SweepSave.h"

#include "platform/ui/MessageBox.h"
#include "plot/ChartFile.h"
#include "plot/ChartPainter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSize>
#include <QWidget>

namespace {

// A saved picture's size, pixels, the same in both modes.
constexpr QSize kImageSize{1200, 800};

} // namespace

bool SaveSweepAs(QWidget* parent, const QString& fileName, const std::function<std::string()>& csv,
                 const std::function<plot::Chart()>& chart)
{
    const auto refuse = [parent](const QString& message) {
        platform::ui::MessageBoxOver(parent, message.toStdString());
        return false;
    };
    // Written in place of a file of ours only: never through a link, over a pipe or a device.
    const QFileInfo target(fileName);
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return refuse(QStringLiteral("%1은(는) 보통 파일이 아니어서 그 자리에 저장하지 않습니다.").arg(fileName));
    if (target.suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
        // Whole or not at all: a failure leaves what the name held before.
        QSaveFile file(fileName);
        const std::string text = csv();
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
            !file.commit())
            return refuse(QStringLiteral("CSV 파일을 저장할 수 없습니다: %1").arg(file.errorString()));
        return true;
    }
    if (!plot::ImageFormatFor(fileName))
        return refuse(QStringLiteral("자동 비교는 .csv, .png 또는 .svg 파일로만 저장할 수 있습니다."));
    QString error;
    // The picture at a size of its own, not the window's, and from the sweep as it stands.
    if (!plot::SaveChart(chart(), fileName, kImageSize, plot::DefaultChartStyle(18.0), &error))
        return refuse(QStringLiteral("그림을 저장할 수 없습니다: %1").arg(error));
    return true;
}
