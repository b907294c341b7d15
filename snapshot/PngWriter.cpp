#include "snapshot/PngWriter.h"

#include <QImageWriter>
#include <QSaveFile>

namespace kestrum::snapshot {

std::string WritePngWhole(const QImage& image, const std::string& path) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return writer.errorString().toStdString();
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

}  // namespace kestrum::snapshot
