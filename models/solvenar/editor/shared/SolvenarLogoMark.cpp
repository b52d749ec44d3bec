#include "models/solvenar/editor/shared/SolvenarLogoMark.h"

#include "SolvenarEditorImageData.h"
#include "editor/widgets/LogoPart.h"

namespace linqora::solvenar
{
juce::Path makeSolvenarLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::SolvenarLogo_svg,
                                           static_cast<size_t>(image_data::SolvenarLogo_svgSize));
}
} // namespace linqora::solvenar
