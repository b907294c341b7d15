#include "console/ExitStatus.h"

namespace kestrum {

int ExitStatus(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Completed: return 0;
        case RunOutcome::Refused:
        case RunOutcome::Failed: return 1;
        case RunOutcome::PicturesFailed: return 3;
        case RunOutcome::Stopped: return 130;
    }
    return 1;
}

}  // namespace kestrum
