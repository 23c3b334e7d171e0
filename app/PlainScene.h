#pragma once

#include "SceneSurface.h"

// No GL window to be had: a plain widget in the scene's place. The window still opens and the
// readouts still run; the frame's GL calls find no context and draw nothing.
class TPlainScene : public TSceneSurface {
public:
    explicit TPlainScene(QWidget* parent);
    ~TPlainScene() override;

    QWidget* Widget() override { return widget; }
    bool BeginFrame() override;
    QSize PixelSize() const override;
    void Present() override {}
    void PlaceAbove(QWidget* box) override;
    void RepaintBox(QWidget* box) override;
    // There is no context to wait for: start-up runs at once.
    void Start(std::function<void()> onContextReady) override;

private:
    QWidget* widget; // owned by its parent
};
