#pragma once
namespace np {
// Puts the screen flow's process-wide flags back to their first-use values: EscapeScript's
// isRatus, AppController's flags, SoundPoolInit's activity; and forgets the scene loader
// and splash controller a cut-off run left behind.
void resetFlowFlags();
} // namespace np
