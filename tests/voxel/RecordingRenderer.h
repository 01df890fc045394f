// A stand-in for the chunk renderer: remembers, in order, which chunks were asked for a full or a
// light-only rebuild, so tests can check exactly which meshes an edit marks.
#pragma once

#include <memory>
#include <vector>

#include "voxel/Chunk.h"
#include "voxel/IChunkRenderer.h"
#include "voxel/Map.h"

struct RendererCall {
    enum Kind { Dirty, LightDirty };
    Kind kind;
    Vector3i chunk;
    friend bool operator==(const RendererCall&, const RendererCall&) = default;
};

class RecordingRenderer : public IChunkRenderer {
public:
    RecordingRenderer(Vector3i chunk, std::vector<RendererCall>& log) : chunk(chunk), log(&log) {}
    void SetDirty() override { log->push_back({RendererCall::Dirty, chunk}); }
    void SetLightDirty() override { log->push_back({RendererCall::LightDirty, chunk}); }
    void ReleaseForLoading() override {}

    Vector3i chunk;

private:
    std::vector<RendererCall>* log;
};

// Installs itself as the map's renderer factory; keeps every renderer it made.
class RecordingRenderers {
public:
    explicit RecordingRenderers(Map& map) {
        map.SetChunkRendererFactory([this](Vector3i position, Map&, Chunk&) -> IChunkRenderer* {
            made.push_back(position);
            renderers.push_back(std::make_unique<RecordingRenderer>(position, calls));
            return renderers.back().get();
        });
    }

    std::vector<RendererCall> Calls(RendererCall::Kind kind) const {
        std::vector<RendererCall> matching;
        for (const RendererCall& call : calls)
            if (call.kind == kind) matching.push_back(call);
        return matching;
    }

    std::vector<RendererCall> calls;
    std::vector<Vector3i> made;   // chunk positions, in the order their renderers were made

private:
    std::vector<std::unique_ptr<RecordingRenderer>> renderers;
};

inline std::ostream& operator<<(std::ostream& out, const RendererCall& call) {
    return out << (call.kind == RendererCall::Dirty ? "Dirty " : "LightDirty ") << call.chunk;
}
