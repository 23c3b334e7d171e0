#include "Links.h"

#include "Linkage.h"

#include <GL/gl.h>

namespace {

void Vertex(double x, double y) {
    glVertex3f(0, static_cast<float>(x), static_cast<float>(y));
}

void Segment(const TPoint& from, double toX, double toY) {
    Vertex(from.X, from.Y);
    Vertex(toX, toY);
}

} // namespace

void DrawBarsAndSliderBlock() {
    const auto& [A, B, D, E] = linkage::Points;

    glLineWidth(3);
    glBegin(GL_LINES);
    glColor3f(0, 0.7f, 0);
    Segment(A, 0, 0);     // crank
    Segment(E, 1, 1);     // long lever arm
    Segment(B, 1, 1);     // short lever arm
    Segment(B, D.X, D.Y); // rod
    glEnd();

    glBegin(GL_QUADS);
    Vertex(D.X - 0.1, D.Y - 0.08);
    Vertex(D.X + 0.1, D.Y - 0.08);
    Vertex(D.X + 0.1, D.Y + 0.08);
    Vertex(D.X - 0.1, D.Y + 0.08);
    glEnd();
}

void DrawLeverBlock() {
    const TPoint& A = linkage::Points[linkage::JointA];
    glTranslatef(0, static_cast<float>(A.X), static_cast<float>(A.Y));
    glBegin(GL_QUADS);
    Vertex(-0.1, -0.04);
    Vertex(0.1, -0.04);
    Vertex(0.1, 0.04);
    Vertex(-0.1, 0.04);
    glEnd();
}
