/*
 * Waits for the recorder's records to reach a count, then checks it exactly.
 */
#include "support/recordings.h"

#include "support/wait.h"

bool Recordings::waitFor(std::size_t count, unsigned timeoutMs) const
{
    WaitUntil(
        folder_, [&] { return all().size() >= count; }, timeoutMs);
    return all().size() == count;
}
