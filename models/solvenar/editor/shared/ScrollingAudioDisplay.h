#pragma once

// The live display of the waveform panel: every frame it advances its path
// generators by the samples that arrived and draws each visible one across
// its area through OpenGL, oldest column on the left, as a filled band or a
// line, so the picture scrolls at the generators' block rate. It owns its
// context (component painting off: a snapshot of the component shows only
// its frame outline) and repaints continuously.
//
// Where the screen cannot make an OpenGL context (a remote desktop, a
// software X server) the display finds out the first time it shows with an
// area, as the editor window judges it (MissingOpenGlContext.h), lets the
// context go for good, attachment and all, and draws the same picture in paint
// with JUCE's software renderer, a timer advancing and repainting it.
//
// Threads: renderOpenGL and the context callbacks on JUCE's OpenGL render
// thread; everything else (the software frames too) on the message thread.
// The mutex guards the generator map, the size, the background colour and
// the frozen flag; a frame holds it while advancing and takes each
// generator's mutex inside.

#include "models/solvenar/editor/shared/ScrollingAudioDisplayFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::solvenar
{
class ScrollingAudioDisplay : public juce::Component, public juce::OpenGLRenderer, private juce::Timer
{
public:
    static constexpr juce::uint32 kDefaultBackground = 0xff000000;
    static constexpr juce::uint32 kFrameColour = 0xff404040;
    static constexpr float kLineWidth = 2.0f;
    // The software renderer's frame rate.
    static constexpr int kSoftwareFramesPerSecond = 60;

    // Undecided until the display first shows with an area.
    enum class Renderer
    {
        undecided,
        openGL,
        software
    };

    // The scale is in physical pixels per logical pixel, beyond the
    // context's own render scale.
    explicit ScrollingAudioDisplay(float scale);
    ~ScrollingAudioDisplay() override;

    void addPathGenerator(std::shared_ptr<WaveformPathGeneratorBase> generator);
    // Every generator, group by group.
    std::vector<std::shared_ptr<WaveformPathGeneratorBase>> getPathGenerators() const;
    void setFrozen(bool frozen);
    bool isFrozen() const;
    void setBackgroundColour(juce::Colour colour);
    juce::Colour getBackgroundColour() const;
    // The owner detaches and attaches the context and lays out again.
    void setScale(float scale) noexcept { displayScale.store(scale); }
    float getScale() const noexcept { return displayScale.load(); }

    // The owner detaches while it lays out and attaches afterwards; once the
    // software renderer draws, there is no context to attach.
    void attachContext();
    void detachContext();
    bool isContextAttached() const noexcept { return context.isAttached(); }
    Renderer getRenderer() const noexcept { return renderer; }

    // A frame's path advance, as the render thread runs it.
    void advancePaths();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

private:
    void drawGeometry(const std::vector<FrameVertex>& vertices, const std::vector<std::uint32_t>& indices,
                      unsigned int mode);
    // Decides the renderer the first time the display shows with an area.
    void chooseRenderer();
    // One frame with JUCE's software renderer: the background, then every
    // visible generator's band or line, as the OpenGL frame draws them.
    void paintFrame(juce::Graphics& g);
    // The software renderer's tick: advances the paths and repaints (while
    // undecided: looks again whether the context could be made).
    void timerCallback() override;

    juce::OpenGLContext context;
    std::unique_ptr<juce::OpenGLShaderProgram> program;
    int positionAttribute = -1;
    int normalAttribute = -1;
    int colourAttribute = -1;
    int textureAttribute = -1;
    mutable std::mutex mutex;
    PathGeneratorGroups generators;
    int areaWidth = 0;
    int areaHeight = 0;
    juce::Colour background{kDefaultBackground};
    bool frozen = false;
    std::atomic<float> displayScale;
    // Render thread only: kept between frames so a frame allocates only
    // when the display grew.
    FrameGeometry geometry;
    // Message thread only: the renderer, and the software frames' geometry
    // and paths (kept between frames as above).
    Renderer renderer = Renderer::undecided;
    FrameGeometry softwareGeometry;
    juce::Path softwarePath;

    JUCE_DECLARE_NON_COPYABLE(ScrollingAudioDisplay)
};
} // namespace linqora::solvenar
