#include "View.h"

#include "Linkage.h"

#include <GL/gl.h>
#include <GL/glu.h>

void SetupView(int ClientWidth, int ClientHeight) {
    glViewport(0, 0, ClientWidth, ClientHeight);
    glScissor(0, 0, ClientWidth, ClientHeight);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Aspect fixed at 1: a non-square window stretches the picture rather than showing more.
    // The eye looks down −x with z up, so model (x, y) at vertex (0, x, y) appears as on paper,
    // centred on C with 3 units to each side.
    glLoadIdentity();
    gluPerspective(90, 1, 0.1, 100);
    gluLookAt(3, 1, 1, 0, 1, 1, 0, 0, 1);
}

namespace {

// A ground mark: a triangle hanging below the pivot; the pivot itself in double precision.
void GroundMark(const linkage::TPair& pivot) {
    glVertex3d(0, pivot.x, pivot.y);
    glVertex3f(0, static_cast<float>(pivot.x - 0.1), static_cast<float>(pivot.y - 0.2));
    glVertex3f(0, static_cast<float>(pivot.x + 0.1), static_cast<float>(pivot.y - 0.2));
}

void Rail(double y) {
    glVertex3f(0, 2.9f, static_cast<float>(y));
    glVertex3f(0, 1.4f, static_cast<float>(y));
}

} // namespace

void CompileStaticScene() {
    using linkage::C;
    using linkage::O;
    glNewList(StaticSceneList, GL_COMPILE);

    glColor3f(0, 0, 1);
    glBegin(GL_TRIANGLES);
    GroundMark(O);
    GroundMark(C);
    glEnd();

    glPointSize(5);
    glEnable(GL_POINT_SMOOTH);
    glBegin(GL_POINTS);
    glVertex3d(0, O.x, O.y);
    glVertex3d(0, C.x, C.y);
    glEnd();

    // The slider guide, placed from C.y, which is GuideY.
    glLineWidth(1);
    glBegin(GL_LINES);
    glColor3f(0, 0, 0);
    Rail(C.y + 0.08);
    Rail(C.y - 0.08);
    glEnd();

    glEndList();
}

void CallStaticScene() {
    glCallList(StaticSceneList);
}

void CloseFrame() {
    glLoadIdentity();
}
