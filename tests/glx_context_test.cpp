// The scene's GL context on an X connection of its own, for a window that another connection
// made, as Qt makes the scene's: no toolkit here, so no X error handler but Xlib's, which ends
// the process.
#include "GlxContext.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

class GlxContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit = XOpenDisplay(nullptr);
        ASSERT_NE(toolkit, nullptr) << "no display";
        int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
        XVisualInfo* visual = glXChooseVisual(toolkit, DefaultScreen(toolkit), attributes);
        ASSERT_NE(visual, nullptr);
        const Window root = RootWindow(toolkit, visual->screen);
        XSetWindowAttributes set{};
        set.colormap = XCreateColormap(toolkit, root, visual->visual, AllocNone);
        window = XCreateWindow(toolkit, root, 0, 0, 64, 48, 0, visual->depth, InputOutput,
                               visual->visual, CWColormap, &set);
        XFree(visual);
        XMapWindow(toolkit, window);
        XSync(toolkit, False);
    }
    void TearDown() override {
        if (toolkit != nullptr) {
            XCloseDisplay(toolkit);
        }
    }

    Display* toolkit = nullptr;
    Window window = 0;
};

TEST_F(GlxContextTest, DrawsIntoTheWindowOnAConnectionOfItsOwn) {
    TGlxContext context(toolkit);
    ASSERT_TRUE(context.MakeCurrent(window, 0));
    EXPECT_TRUE(context.Made());
    EXPECT_NE(glXGetCurrentDisplay(), toolkit);
    EXPECT_EQ(glXGetCurrentDrawable(), window);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 24) << "the depth test needs a depth buffer";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 48);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    context.SwapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Released before its window goes, as the scene does when Qt takes the window's surface down; the
// next frame makes a context again, and the form then starts it again.
TEST_F(GlxContextTest, AReleasedContextIsMadeAgainByTheNextFrame) {
    TGlxContext context(toolkit);
    ASSERT_TRUE(context.MakeCurrent(window, 0));
    context.Release();
    EXPECT_FALSE(context.Made());
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    ASSERT_TRUE(context.MakeCurrent(window, 0));
    EXPECT_TRUE(context.Made());
    EXPECT_NE(glXGetCurrentContext(), nullptr);
}

// No context, and the process goes on: for a window that is gone, and with no display at all.
TEST_F(GlxContextTest, NoContextIsMadeForAWindowThatIsGone) {
    XDestroyWindow(toolkit, window);
    XSync(toolkit, False);
    TGlxContext context(toolkit);
    EXPECT_FALSE(context.MakeCurrent(window, 0));
    EXPECT_FALSE(context.Made());
    TGlxContext none(nullptr);
    EXPECT_FALSE(none.MakeCurrent(window, 0));
}

} // namespace
