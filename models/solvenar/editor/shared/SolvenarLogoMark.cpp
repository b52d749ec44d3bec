/*
 * Turns the embedded SVG bytes into an outline, parsed anew on each call and returned by value.
 */
#include "models/solvenar/editor/shared/SolvenarLogoMark.h"

#include "SolvenarLogoData.h"
#include "editor/widgets/LogoPart.h"

namespace linqora::solvenar
{
juce::Path makeSolvenarLogoMark()
{
    namespace logo = solvenar_editor_shared::image_data;
    return widgets::LogoPart::outlineOfSvg(logo::SolvenarLogo_svg, static_cast<size_t>(logo::SolvenarLogo_svgSize));
}
} // namespace linqora::solvenar
