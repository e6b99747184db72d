#pragma once

#include "platform/gdi/LogFont.h"

#include <QColor>
#include <QPoint>

#include <cstdint>
#include <vector>

class QPainter;

namespace platform::gdi {

// A mesh vertex with 16-bit colour channels; an 8-bit value v goes in as v * 256.
struct TriVertex {
    int x = 0;
    int y = 0;
    std::uint16_t Red = 0;
    std::uint16_t Green = 0;
    std::uint16_t Blue = 0;
    std::uint16_t Alpha = 0;

    static TriVertex At(int x, int y, const QColor& c) {
        return {x, y, std::uint16_t(c.red() * 256), std::uint16_t(c.green() * 256), std::uint16_t(c.blue() * 256), 0};
    }
};

struct GradientTriangle {
    int Vertex1 = 0;
    int Vertex2 = 0;
    int Vertex3 = 0;
};

// Shades each triangle by interpolating its vertices' colours. A pixel (x, y) is painted when
// the point (x, y) lies in the triangle and left of and above the mesh's right and bottom edge,
// as rectangles exclude their right and bottom edges. Triangles with an index outside the
// vertex list are skipped.
void GradientFillTriangles(QPainter& painter, const std::vector<TriVertex>& vertices,
                           const std::vector<GradientTriangle>& triangles);

// The shape every grid cell is painted with: the four corners of `corners` in `edge`, the point
// `centre` in `middle`, and four triangles top, bottom, left and right meeting in the centre.
// The filled shape is kept by size, centre and colours, so that equal cells are shaded once and
// then only copied, with exactly the pixels GradientFillTriangles gives for the same mesh.
void FillFourTriangleGradient(QPainter& painter, const Rect& corners, QPoint centre, const QColor& edge,
                              const QColor& middle);
// How many four-triangle shapes have been shaded pixel by pixel so far (the others were copied).
std::uint64_t FourTriangleFillsRendered();

// Rectangle fills: vertical shades from `first` at the top to `second` at the bottom edge;
// horizontal ones from the left to the right edge. The right and bottom edges are excluded.
void GradientFillRectV(QPainter& painter, const Rect& rect, const QColor& first, const QColor& second);
void GradientFillRectH(QPainter& painter, const Rect& rect, const QColor& first, const QColor& second);

}  // namespace platform::gdi
