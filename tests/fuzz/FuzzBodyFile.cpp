// The body file's reader on any bytes: a body or one line of refusal, never undefined
// behaviour; a body it reads has every parent before its child and passes the body's own
// check, and can be posed (finite placements) at any phase.
#include "ByteReader.h"
#include "bodies/BodyFile.h"
#include "bodies/BodyPose.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bodies::BodyFileResult result = bodies::ParseBodyFile(text);
    FUZZ_CHECK(result.body.has_value() == result.error.empty());
    if (!result.body) {
        FUZZ_CHECK(result.error.find('\n') == std::string::npos);
        return 0;
    }
    const bodies::Body3D& body = *result.body;
    FUZZ_CHECK(!bodies::CheckBody(body).has_value());
    for (std::size_t i = 0; i < body.parts.size(); ++i)
        FUZZ_CHECK(body.parts[i].parent < static_cast<int>(i));
    for (const double phase : {0.0, 0.37, 0.999}) {
        for (const bodies::Placement& place : bodies::PoseAt(body, phase)) {
            FUZZ_CHECK(std::isfinite(place.shift.x) && std::isfinite(place.shift.y) && std::isfinite(place.shift.z));
        }
    }
    return 0;
}
