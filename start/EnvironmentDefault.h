#pragma once

// Gives the process an environment variable's value unless the user has set it, to any value or
// none: theirs stays. Before whatever reads it is loaded.
void SetUnlessTheUserHas(const char* name, const char* value);
