#pragma once
// The wind's angle off the bow for a heading, and the side it blows over: what the tack of a
// leg follows from.

namespace corvane {

// `windDirection` and `heading` in degrees true. `angle`: the wind's angle off the bow, 0 to
// 180 degrees. `starboard`: the wind lies more than 0 and less than 180 degrees clockwise from
// the heading, over the starboard side (starboard tack); otherwise port tack.
void WindAngleOffBow(float windDirection, float heading, float& angle, bool& starboard);

} // namespace corvane
