#pragma once

#include <vector>

namespace engine {

// One node of a playback graph: the rate at which what it plays advances. 1 is as authored;
// 0 holds it still without stopping it.
class PlaybackNode {
public:
    double speed() const { return speedValue; }
    void SetSpeed(double value) { speedValue = value; }

private:
    double speedValue = 1;
};

// What a sequence player runs while a sequence plays: its top-level nodes, one per sequence.
// It is built when playing starts and taken down when playing stops, so a speed set on it
// lasts until then.
class PlaybackGraph {
public:
    bool IsValid() const { return valid; }
    int GetRootCount() const { return valid ? static_cast<int>(roots.size()) : 0; }
    // Null out of range or while the graph is not built.
    PlaybackNode* GetRootNode(int index) {
        return valid && index >= 0 && index < static_cast<int>(roots.size())
                   ? &roots[static_cast<std::size_t>(index)]
                   : nullptr;
    }

private:
    friend class SequencePlayer;

    void Build(int rootCount) {
        roots.assign(static_cast<std::size_t>(rootCount), PlaybackNode{});
        valid = true;
    }
    void Destroy() {
        roots.clear();
        valid = false;
    }

    std::vector<PlaybackNode> roots;
    bool valid = false;
};

}  // namespace engine
