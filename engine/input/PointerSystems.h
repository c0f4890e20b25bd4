#pragma once

namespace engine {

class Application;

// The frame's pointer work, in the order it must run:
// 1. LatchInput, before the fixed steps: the frame's pointer state, and whether the
//    interface is under the pointer (and so takes a press that begins now).
// 2. RunInterfacePointer: presses the interface took go to the pointer triggers of interface
//    objects.
// 3. RunWorldPointer: every other press is cast from the main camera into the world; the
//    nearest collider's object (or its nearest ancestor with a trigger) gets it.
void LatchInput(Application& app);
void RunInterfacePointer(Application& app);
void RunWorldPointer(Application& app);

// Hooks the three into the application's frame (its input and pointer phases).
void InstallPointerSystems(Application& app);

}  // namespace engine
