#pragma once

// Where the camera puts model points on the picture, and what a person would call a colour there.
// The camera shows model x and y from −2 to 4 across the whole picture, whatever its shape; a
// point behind the mechanism's plane (the labels, at depth 0.2) is drawn closer to the centre C.

#include <QImage>
#include <QPoint>

#include <functional>

namespace pixels {

inline QPoint Project(const QImage& image, double x, double y, double depth = 0) {
    const double scale = 3 / (3 + depth); // the eye is 3 in front of the plane
    const double sx = 1 + (x - 1) * scale;
    const double sy = 1 + (y - 1) * scale;
    return {static_cast<int>((sx + 2) / 6 * image.width()),
            static_cast<int>((4 - sy) / 6 * image.height())};
}

using TColourTest = std::function<bool(QColor)>;

inline bool White(QColor c) {
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
inline bool Red(QColor c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
inline bool Green(QColor c) {
    return c.green() > 120 && c.red() < 90 && c.blue() < 90;
}
inline bool Blue(QColor c) {
    return c.blue() > 150 && c.red() < 90 && c.green() < 90;
}
inline bool Dark(QColor c) {
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// Whether some pixel within radius of the point passes the test.
inline bool Near(const QImage& image, QPoint at, const TColourTest& test, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && test(image.pixelColor(p))) {
                return true;
            }
        }
    }
    return false;
}

inline int Count(const QImage& image, QRect area, const TColourTest& test) {
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += test(image.pixelColor(x, y));
        }
    }
    return n;
}

} // namespace pixels
