#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioMixer;
class AudioSource;

// Where sources send their sound. Its volume comes from the mixer's current snapshot and
// scales every source routed into it, also those that start later.
class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return groupName; }
    // Linear, 0..1. Full until the mixer first moves to a snapshot.
    float volume() const { return gain; }
    AudioMixer& audioMixer() const { return mixer; }
    std::size_t RoutedCount() const { return routed.size(); }

private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    friend class AudioSource;

    AudioMixerGroup(AudioMixer& mixer, std::string name)
        : mixer(mixer), groupName(std::move(name)) {}
    void ApplyVolume(float value);
    void Route(AudioSource& source);
    void Unroute(AudioSource& source);

    AudioMixer& mixer;
    std::string groupName;
    float gain = 1;
    std::vector<AudioSource*> routed;
};

// A stored state of a mixer: a volume for each of its groups (a group it does not name plays
// at full volume in it).
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;
    AudioMixerSnapshot& operator=(const AudioMixerSnapshot&) = delete;

    const std::string& name() const { return snapshotName; }
    AudioMixer& audioMixer() const { return mixer; }
    // Linear, clamped to 0..1. A group of another mixer is ignored.
    void SetVolume(const AudioMixerGroup& group, float volume);
    float GetVolume(const AudioMixerGroup& group) const;
    // Moves the mixer to this snapshot at once: every group takes its volume here, and every
    // source routed into it is heard at the new level from now on. The game only ever
    // switches at once, so there are no timed transitions.
    void TransitionTo();

private:
    friend class AudioMixer;

    AudioMixerSnapshot(AudioMixer& mixer, std::string name)
        : mixer(mixer), snapshotName(std::move(name)) {}

    AudioMixer& mixer;
    std::string snapshotName;
    std::vector<std::pair<const AudioMixerGroup*, float>> volumes;
};

// An authored mixer asset: groups and snapshots of their volumes. Groups and snapshots are
// handed out as shared pointers that keep the whole mixer alive, so a source or a component
// may hold just the part it needs.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
    struct Key {};  // only Create makes one: its parts need shared_from_this

public:
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(Key, std::string name) : mixerName(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return mixerName; }
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    // The first with this name; null when there is none.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name);
    // The snapshot moved to last; null before the first move.
    const AudioMixerSnapshot* currentSnapshot() const { return current; }

private:
    friend class AudioMixerSnapshot;

    std::string mixerName;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots;
    const AudioMixerSnapshot* current = nullptr;
};

}  // namespace engine
