#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"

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
} // namespace

ScrollingAudioDisplay::ScrollingAudioDisplay(float scale) : displayScale(scale)
{
    attachContext();
}

ScrollingAudioDisplay::~ScrollingAudioDisplay()
{
    detachContext();
}

void ScrollingAudioDisplay::attachContext()
{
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
    if (context.isAttached())
        context.detach();
}

void ScrollingAudioDisplay::addPathGenerator(std::shared_ptr<WaveformPathGeneratorBase> generator)
{
    if (generator == nullptr)
        return;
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
    if (areaWidth == 0 || areaHeight == 0)
        return;
    advancePathGenerators(generators, frozen);
}

void ScrollingAudioDisplay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::transparentBlack);
    g.setColour(juce::Colour(kFrameColour));
    g.drawRect(getLocalBounds(), 1);
}

void ScrollingAudioDisplay::resized()
{
    {
        std::lock_guard lock(mutex);
        areaWidth = getWidth();
        areaHeight = getHeight();
    }
    repaint();
}

void ScrollingAudioDisplay::lookAndFeelChanged()
{
    resized();
}

void ScrollingAudioDisplay::parentHierarchyChanged()
{
    if (isShowing())
    {
        detachContext();
        attachContext();
    }
    else
        detachContext();
}

void ScrollingAudioDisplay::newOpenGLContextCreated()
{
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
    const auto viewport = frameViewport(width, height, displayScale.load(), context.getRenderingScale());
    glViewport(0, 0, viewport.getWidth(), viewport.getHeight());
    program->use();

    drawGeometry(geometry.triangleVertices, geometry.triangleIndices, GL_TRIANGLES);
    glLineWidth(kLineWidth);
    drawGeometry(geometry.lineVertices, geometry.lineIndices, GL_LINES);
}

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
