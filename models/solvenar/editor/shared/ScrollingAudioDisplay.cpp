/*
 * Draws the generators' columns as a scrolling picture, by OpenGL or, failing that, in paint.
 * renderOpenGL does a whole frame on the render thread: advance the paths, build the geometry
 * under the mutex, draw it unlocked. The software way splits this: timerCallback advances and asks
 * for a repaint, and paintFrame builds the same geometry and turns it into paths. chooseRenderer
 * settles the way once, asked from size, visibility and parent changes and from the timer. The
 * mutex is not recursive, so advancePaths, which locks it, must run before a frame takes the lock.
 */
#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"

#include "editor/components/window/MissingOpenGlContext.h"
#include "foundation/VostrelLogger.h"

#include <cstddef>

namespace linqora::solvenar
{
using namespace juce::gl;

namespace
{
constexpr int kColourBits = 8;
constexpr int kDepthBits = 16;

constexpr const char* kVertexShader = R"(
attribute vec4 position;
attribute vec4 sourceColour;
attribute vec2 textureCoordIn;
varying vec4 destinationColour;
varying vec2 textureCoordOut;
void main()
{
    destinationColour = sourceColour;
    textureCoordOut = textureCoordIn;
    gl_Position = position;
}
)";

constexpr const char* kFragmentShader = R"(
varying vec4 destinationColour;
varying vec2 textureCoordOut;
uniform sampler2D unusedTexture;
void main()
{
    gl_FragColor = destinationColour;
}
)";

// Keeps the capabilities and blend factors a frame changes and puts them back at the end of the
// scope. It must be built before the frame's first glEnable, since it reads the state as it finds
// it.
struct SavedState
{
    GLboolean multisample = glIsEnabled(GL_MULTISAMPLE);
    GLboolean polygonSmooth = glIsEnabled(GL_POLYGON_SMOOTH);
    GLboolean lineSmooth = glIsEnabled(GL_LINE_SMOOTH);
    GLboolean blend = glIsEnabled(GL_BLEND);
    GLint sourceFactor = 0;
    GLint destinationFactor = 0;

    SavedState()
    {
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &sourceFactor);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &destinationFactor);
    }
    ~SavedState()
    {
        glBlendFunc(static_cast<GLenum>(sourceFactor), static_cast<GLenum>(destinationFactor));
        restore(GL_MULTISAMPLE, multisample);
        restore(GL_POLYGON_SMOOTH, polygonSmooth);
        restore(GL_LINE_SMOOTH, lineSmooth);
        restore(GL_BLEND, blend);
    }
    static void restore(GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); }
};

int attributeLocation(juce::OpenGLShaderProgram& program, const char* name)
{
    return glGetAttribLocation(program.getProgramID(), name);
}

// Needs the vertex buffer bound: the offset then counts bytes from its start, so r, after six
// floats, is at 24. A location of -1 means the linked program has no such attribute, as with
// normal, which the vertex shader does not declare.
void pointAttribute(int location, int floats, std::size_t offset)
{
    if (location < 0)
        return;
    glVertexAttribPointer(static_cast<GLuint>(location), floats, GL_FLOAT, GL_FALSE, sizeof(FrameVertex),
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(static_cast<GLuint>(location));
}

void disableAttribute(int location)
{
    if (location >= 0)
        glDisableVertexAttribArray(static_cast<GLuint>(location));
}

juce::Colour vertexColour(const FrameVertex& vertex)
{
    return juce::Colour::fromFloatRGBA(vertex.r, vertex.g, vertex.b, vertex.a);
}

// Each generator's share of the frame's arrays starts where x is back at
// the left edge: the frame builder runs x from -1 for every generator.
size_t nextShare(const std::vector<FrameVertex>& vertices, size_t first, size_t perColumn)
{
    // The first column is stepped over because its own x is -1 and would end the share at once.
    // The exact comparison works because the builder assigns -1 and does not compute it. Three
    // points make a filled share of 8 vertices.
    size_t end = first + perColumn;
    while (end < vertices.size() && vertices[end].x != -1.0f)
        end += perColumn;
    return std::min(end, vertices.size());
}
} // namespace

ScrollingAudioDisplay::ScrollingAudioDisplay(float scale) : displayScale(scale)
{
    attachContext();
}

ScrollingAudioDisplay::~ScrollingAudioDisplay()
{
    // The timer and the render thread both call into this object, so both are stopped while its
    // members still exist.
    stopTimer();
    detachContext();
}

void ScrollingAudioDisplay::attachContext()
{
    if (renderer == Renderer::software)
        return;
    // JUCE wants the pixel format, painting flag, multisampling and renderer set before attachTo,
    // so that call stays last.
    juce::OpenGLPixelFormat format(kColourBits, kColourBits, kDepthBits, 0);
    format.multisamplingLevel = 0;
    context.setPixelFormat(format);
    context.setComponentPaintingEnabled(false);
    context.setContinuousRepainting(true);
    context.setMultisamplingEnabled(true);
    context.setRenderer(this);
    context.attachTo(*this);
}

void ScrollingAudioDisplay::detachContext()
{
    // Not only when isAttached(): an attachment without its native part
    // stands too, and its image would keep the display from painting.
    context.detach();
}

void ScrollingAudioDisplay::addPathGenerator(std::shared_ptr<WaveformPathGeneratorBase> generator)
{
    if (generator == nullptr)
        return;
    // The render thread walks this map, so it may grow only under the mutex. The pointer is moved
    // from inside push_back, after getGroup has been read through it.
    std::lock_guard lock(mutex);
    generators[generator->getGroup()].push_back(std::move(generator));
}

std::vector<std::shared_ptr<WaveformPathGeneratorBase>> ScrollingAudioDisplay::getPathGenerators() const
{
    std::lock_guard lock(mutex);
    std::vector<std::shared_ptr<WaveformPathGeneratorBase>> all;
    for (const auto& [group, list] : generators)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

void ScrollingAudioDisplay::setFrozen(bool shouldFreeze)
{
    std::lock_guard lock(mutex);
    frozen = shouldFreeze;
}

bool ScrollingAudioDisplay::isFrozen() const
{
    std::lock_guard lock(mutex);
    return frozen;
}

void ScrollingAudioDisplay::setBackgroundColour(juce::Colour colour)
{
    std::lock_guard lock(mutex);
    background = colour;
}

juce::Colour ScrollingAudioDisplay::getBackgroundColour() const
{
    std::lock_guard lock(mutex);
    return background;
}

void ScrollingAudioDisplay::advancePaths()
{
    std::lock_guard lock(mutex);
    // Without an area no blocks are consumed; that begins once resized has stored a size.
    if (areaWidth == 0 || areaHeight == 0)
        return;
    advancePathGenerators(generators, frozen);
}

void ScrollingAudioDisplay::paint(juce::Graphics& g)
{
    if (renderer == Renderer::software)
    {
        paintFrame(g);
        return;
    }
    g.fillAll(juce::Colours::transparentBlack);
    g.setColour(juce::Colour(kFrameColour));
    g.drawRect(getLocalBounds(), 1);
}

void ScrollingAudioDisplay::paintFrame(juce::Graphics& g)
{
    juce::Colour fill;
    float width = 0.0f;
    float height = 0.0f;
    {
        // Colour, size and geometry are taken under one lock so that they belong together; the
        // slower path drawing then runs without holding up other users of the mutex.
        std::lock_guard lock(mutex);
        fill = background;
        width = static_cast<float>(areaWidth);
        height = static_cast<float>(areaHeight);
        buildFrameGeometry(generators, softwareGeometry);
    }
    g.fillAll(fill);
    // Clip space onto the area: x -1..1 left to right, y -1..1 bottom to top.
    const auto point = [width, height](const FrameVertex& v) {
        // In an area of 200 by 100 the vertex (0, 0.5) lands at (100, 25).
        return juce::Point<float>((v.x + 1.0f) * 0.5f * width, (1.0f - v.y) * 0.5f * height);
    };

    // A filled generator is one outline, along its upper extents and back
    // along its lower ones, so its columns join without seams. Its columns
    // are four vertices each: lower and upper at x, then at the next x.
    const auto& bands = softwareGeometry.triangleVertices;
    for (size_t first = 0; first < bands.size();)
    {
        // A share has at least one column of four vertices, as the builder skips generators with
        // fewer than two points, so first + 1 and end - 2 exist. For vertices 0 to 7 the outline
        // visits 1, 3, 7 going right, then 6, 2, 0 coming back.
        const size_t end = nextShare(bands, first, 4);
        softwarePath.clear();
        softwarePath.startNewSubPath(point(bands[first + 1]));
        for (size_t v = first; v + 3 < end; v += 4)
            softwarePath.lineTo(point(bands[v + 3]));
        for (size_t v = end; v >= first + 4; v -= 4)
            softwarePath.lineTo(point(bands[v - 2]));
        softwarePath.lineTo(point(bands[first]));
        softwarePath.closeSubPath();
        g.setColour(vertexColour(bands[first]));
        g.fillPath(softwarePath);
        first = end;
    }

    // A line generator: its segments are pairs of vertices, end to start.
    const auto& lines = softwareGeometry.lineVertices;
    for (size_t first = 0; first < lines.size();)
    {
        const size_t end = nextShare(lines, first, 2);
        softwarePath.clear();
        softwarePath.startNewSubPath(point(lines[first]));
        // Only segment ends are added, as each later segment starts where the one before ended.
        // Vertices 0 to 3 give the points 0, 1 and 3.
        for (size_t v = first + 1; v < end; v += 2)
            softwarePath.lineTo(point(lines[v]));
        g.setColour(vertexColour(lines[first]));
        g.strokePath(softwarePath, juce::PathStrokeType(kLineWidth));
        first = end;
    }
}

void ScrollingAudioDisplay::timerCallback()
{
    // While undecided, a tick only asks again. If that settles on software the timer runs on and
    // the next tick draws; if it settles on OpenGL the timer stops.
    if (renderer == Renderer::undecided)
    {
        chooseRenderer();
        return;
    }
    advancePaths();
    repaint();
}

void ScrollingAudioDisplay::resized()
{
    {
        std::lock_guard lock(mutex);
        areaWidth = getWidth();
        areaHeight = getHeight();
    }
    chooseRenderer();
    repaint();
}

void ScrollingAudioDisplay::visibilityChanged()
{
    chooseRenderer();
}

void ScrollingAudioDisplay::chooseRenderer()
{
    // The context tries to make its native part once the display shows with
    // an area (after resized: the attachment hears of the size later); the
    // window's judgement of a context this screen cannot make is the
    // display's too.
    if (renderer == Renderer::undecided)
    {
        // When neither answer comes the choice stays open and the timer below asks again; a
        // settled choice is not looked at again.
        if (editor_window::dropContextThatCannotBeMade(context, *this))
        {
            renderer = Renderer::software;
            foundation::getGlobalLogger()->warn(
                "The display gives no OpenGL context: the waveform draws without it.");
        }
        else if (context.isAttached())
            renderer = Renderer::openGL;
    }
    // While it shows, the timer draws the software frames, or looks again
    // whether the context could be made.
    const bool ticks = isShowing() && renderer != Renderer::openGL;
    // Starting a running timer would begin its interval anew, so a stream of resizes could hold
    // back the frames.
    if (ticks && ! isTimerRunning())
        startTimerHz(kSoftwareFramesPerSecond);
    else if (! ticks && isTimerRunning())
        stopTimer();
}

void ScrollingAudioDisplay::lookAndFeelChanged()
{
    resized();
}

void ScrollingAudioDisplay::parentHierarchyChanged()
{
    // A context attached under the old parent is dropped and made anew under the new one; once
    // software is chosen, attachContext does nothing. chooseRenderer comes last so that it judges
    // the fresh attachment.
    if (isShowing())
    {
        detachContext();
        attachContext();
    }
    else
        detachContext();
    chooseRenderer();
}

void ScrollingAudioDisplay::newOpenGLContextCreated()
{
    // A program belongs to the context it was made in, so the old one goes first. The member is
    // set only after linking succeeds; if a step fails it stays null and renderOpenGL draws just
    // the background.
    program.reset();
    auto fresh = std::make_unique<juce::OpenGLShaderProgram>(context);
    if (! fresh->addVertexShader(juce::OpenGLHelpers::translateVertexShaderToV3(kVertexShader))
        || ! fresh->addFragmentShader(juce::OpenGLHelpers::translateFragmentShaderToV3(kFragmentShader))
        || ! fresh->link())
        return;
    program = std::move(fresh);
    program->use();
    positionAttribute = attributeLocation(*program, "position");
    normalAttribute = attributeLocation(*program, "normal");
    colourAttribute = attributeLocation(*program, "sourceColour");
    textureAttribute = attributeLocation(*program, "textureCoordIn");
}

void ScrollingAudioDisplay::openGLContextClosing()
{
    program.reset();
}

void ScrollingAudioDisplay::renderOpenGL()
{
    advancePaths();
    juce::Colour clearColour;
    int width = 0;
    int height = 0;
    {
        std::lock_guard lock(mutex);
        clearColour = background;
        width = areaWidth;
        height = areaHeight;
        buildFrameGeometry(generators, geometry);
    }
    juce::OpenGLHelpers::clear(clearColour);
    if (program == nullptr)
        return;

    const SavedState saved;
    for (const GLenum capability :
         std::initializer_list<GLenum>{GL_MULTISAMPLE, GL_POLYGON_SMOOTH, GL_LINE_SMOOTH, GL_BLEND})
        glEnable(capability);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // An area of 400 by 100 at display scale 1.5 and render scale 2 gives a viewport of 1200 by
    // 300.
    const auto viewport = frameViewport(width, height, displayScale.load(), context.getRenderingScale());
    glViewport(0, 0, viewport.getWidth(), viewport.getHeight());
    program->use();

    drawGeometry(geometry.triangleVertices, geometry.triangleIndices, GL_TRIANGLES);
    glLineWidth(kLineWidth);
    drawGeometry(geometry.lineVertices, geometry.lineIndices, GL_LINES);
}

// Uploads to two buffers that live for one draw call. Both must stay bound until glDrawElements:
// the attribute pointers refer to the first, and the null index pointer means offset 0 in the
// second. The attributes are disabled before the buffers go, so none is left enabled on deleted
// storage.
void ScrollingAudioDisplay::drawGeometry(const std::vector<FrameVertex>& vertices,
                                         const std::vector<std::uint32_t>& indices, unsigned int mode)
{
    if (indices.empty())
        return;
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FrameVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    pointAttribute(positionAttribute, 3, offsetof(FrameVertex, x));
    pointAttribute(normalAttribute, 3, offsetof(FrameVertex, nx));
    pointAttribute(colourAttribute, 4, offsetof(FrameVertex, r));
    pointAttribute(textureAttribute, 2, offsetof(FrameVertex, u));
    glDrawElements(static_cast<GLenum>(mode), static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    for (const int location : {positionAttribute, normalAttribute, colourAttribute, textureAttribute})
        disableAttribute(location);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
}
} // namespace linqora::solvenar
