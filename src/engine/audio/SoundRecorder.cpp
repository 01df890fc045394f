/*
 * Lists the names of the recorded plays in order, repeats included.
 */
#include "engine/audio/SoundRecorder.h"

namespace engine {

std::vector<std::string> SoundRecorder::Names() const {
    std::vector<std::string> names;
    for (const Request& request : played) names.push_back(request.name);
    return names;
}

}  // namespace engine
