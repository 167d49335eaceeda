// tipsu-art-draw: draws every picture of the game.
//
//   tipsu-art-draw [OUTDIR] [--sheet FILE]
//
// writes the pictures as PNG files below OUTDIR (cards/, digits/, ordinals/,
// icon.png, about.png) and, with --sheet, the contact sheet to FILE.

#include "Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// Opaque pictures are stored without an alpha channel; those with holes keep
// theirs, where every pixel is either fully opaque or fully transparent.
QImage ForSaving(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 255)
                return argb;
    return argb.convertToFormat(QImage::Format_RGB32);
}

bool Save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ForSaving(image).save(path, "PNG")) {
        std::fprintf(stderr, "tipsu-art-draw: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QString outDir;
    QString sheet;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--sheet") && i + 1 < argc) {
            sheet = QString::fromLocal8Bit(argv[++i]);
        } else if (!arg.startsWith(QLatin1Char('-')) && outDir.isEmpty()) {
            outDir = arg;
        } else {
            std::fprintf(stderr, "usage: tipsu-art-draw [OUTDIR] [--sheet FILE]\n");
            return 2;
        }
    }
    if (outDir.isEmpty() && sheet.isEmpty()) {
        std::fprintf(stderr, "usage: tipsu-art-draw [OUTDIR] [--sheet FILE]\n");
        return 2;
    }

    bool ok = true;
    if (!outDir.isEmpty())
        for (const auto& file : tipsu::art::AllPictures())
            ok = Save(file.image, QDir(outDir).filePath(file.path)) && ok;
    if (!sheet.isEmpty())
        ok = Save(tipsu::art::ContactSheet(), sheet) && ok;
    return ok ? 0 : 1;
}
