#include "GlRecorder.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <initializer_list>

namespace glrec {
namespace {

std::vector<TCall> recorded;
bool recording = true;
std::size_t seen = 0;

void Record(const char* name, std::initializer_list<double> args) {
    ++seen;
    if (recording) {
        recorded.push_back({name, args, {}});
    }
}

} // namespace

std::ostream& operator<<(std::ostream& os, const TCall& call) {
    os << call.Name << '(';
    for (std::size_t i = 0; i < call.Args.size(); ++i) {
        os << (i ? ", " : "") << call.Args[i];
    }
    return os << ')';
}

const std::vector<TCall>& Calls() {
    return recorded;
}

void Clear() {
    recorded.clear();
    seen = 0;
}

void SetRecording(bool On) {
    recording = On;
}

std::size_t CallCount() {
    return seen;
}

} // namespace glrec

using glrec::Record;

extern "C" {

void glBegin(GLenum mode) {
    Record("glBegin", {double(mode)});
}
void glEnd() {
    Record("glEnd", {});
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    Record("glVertex3f", {x, y, z});
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    Record("glVertex3d", {x, y, z});
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    Record("glColor3f", {r, g, b});
}
void glTexCoord2d(GLdouble s, GLdouble t) {
    Record("glTexCoord2d", {s, t});
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    Record("glTranslatef", {x, y, z});
}
void glLoadIdentity() {
    Record("glLoadIdentity", {});
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    Record("glViewport", {double(x), double(y), double(w), double(h)});
}
void glScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    Record("glScissor", {double(x), double(y), double(w), double(h)});
}
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    Record("glClearColor", {r, g, b, a});
}
void glClear(GLbitfield mask) {
    Record("glClear", {double(mask)});
}
void glEnable(GLenum cap) {
    Record("glEnable", {double(cap)});
}
void glPointSize(GLfloat size) {
    Record("glPointSize", {size});
}
void glLineWidth(GLfloat width) {
    Record("glLineWidth", {width});
}
void glNewList(GLuint list, GLenum mode) {
    Record("glNewList", {double(list), double(mode)});
}
void glEndList() {
    Record("glEndList", {});
}
void glCallList(GLuint list) {
    Record("glCallList", {double(list)});
}
void glTexParameteri(GLenum target, GLenum name, GLint value) {
    Record("glTexParameteri", {double(target), double(name), double(value)});
}
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
    Record("glTexImage2D", {double(target), double(level), double(internalFormat), double(width),
                            double(height), double(border), double(format), double(type)});
    if (glrec::recording && pixels != nullptr && width > 0 && height > 0) {
        // RGB bytes with rows padded to the default unpack alignment of 4.
        const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
        const auto* bytes = static_cast<const unsigned char*>(pixels);
        glrec::recorded.back().Pixels.assign(bytes, bytes + row * static_cast<std::size_t>(height));
    }
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    Record("gluPerspective", {fovy, aspect, zNear, zFar});
}
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    Record("gluLookAt", {eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ});
}

} // extern "C"
