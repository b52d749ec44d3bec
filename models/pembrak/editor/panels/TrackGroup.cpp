/*
 * Two comparisons decide the group, so out-of-range numbers also get 2.
 */
#include "models/pembrak/editor/panels/TrackGroup.h"

namespace linqora::pembrak
{
int getTrackGroup(unsigned track)
{
    if (track >= 8 && track <= 10)
        return 0;
    return track == 11 ? 1 : 2;
}
} // namespace linqora::pembrak
