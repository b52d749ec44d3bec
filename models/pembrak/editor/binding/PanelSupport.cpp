/*
 * Maps a section type to its list of section flags through a constant table built on the first
 * call.
 */
#include "models/pembrak/editor/binding/PanelSupport.h"

#include <map>

namespace linqora::pembrak
{
std::vector<int> getDestinationSections(int sectionType)
{
    static const std::map<int, std::vector<int>> sections{
        {0, {8, 4, 1}},
        {1, {16, 8, 4, 1}},
        {2, {8, 2, 1}},
        {3, {16, 8, 2, 1}},
        {4, {16, 32, 8, 4, 1}},
        {5, {16, 32, 8, 2, 1}},
        {6, {64, 128, 512, 2, 1}},
        {7, {16, 64, 128, 512, 2, 1}},
        {8, {16, 32, 64, 128, 512, 2, 1}},
    };
    const auto found = sections.find(sectionType);
    // Returns a copy, so callers may alter their list without changing the table.
    return found != sections.end() ? found->second : std::vector<int>{};
}

} // namespace linqora::pembrak
