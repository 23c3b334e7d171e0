#pragma once

#include "SceneSurface.h"

#include <QOpenGLWidget>
#include <QPointer>

// The scene as a GL widget: drawn into the widget's framebuffer, which Qt composes with the
// other widgets when the window repaints. The frames are not drawn in paintGL: the form draws
// each one just before the window's paint pass, so that the boxes painted in the same pass show
// the same frame; the framebuffer keeps what was drawn until it is composed.
class TComposedScene : public TSceneSurface {
public:
    explicit TComposedScene(QWidget* parent);
    ~TComposedScene() override;

    QWidget* Widget() override;
    bool BeginFrame() override;
    QSize PixelSize() const override;
    void Present() override;
    void PlaceAbove(QWidget* box) override;
    void RepaintBox(QWidget* box) override;

private:
    class TWidget : public QOpenGLWidget {
    public:
        TWidget(QWidget* parent, TComposedScene& scene);

    protected:
        // Runs for every new context: Qt makes one when the widget first shows and again when it
        // moves to another top-level window.
        void initializeGL() override;
        void paintGL() override {}

    private:
        TComposedScene& scene;
    };

    // Owned by its parent; the scene takes it down first, since it calls back into the scene.
    QPointer<TWidget> widget;
};
