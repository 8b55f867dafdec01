// Building sequences through their handles.
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
void ReportUnplaceable() {
    Log::Error("Tween not added to the sequence: it is already running, ended, or in a sequence");
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    const auto s = sequence_.lock();
    // A sequence that is gone or dead is skipped silently; the error is for a refused tween, which
    // includes one whose node has expired.
    if (s && !s->dead && !s->Append(tween.node_.lock())) ReportUnplaceable();
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    const auto s = sequence_.lock();
    if (s && !s->dead && !s->Join(tween.node_.lock())) ReportUnplaceable();
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // No error line here: the node itself ignores a length that is not positive and a sequence
    // that has already advanced.
    if (const auto s = sequence_.lock()) s->AppendInterval(seconds);
    return *this;
}

}  // namespace engine
