#pragma once

namespace pravu {

// Fills the open database, which must be empty, with the sample company: the scripts of sample/, in name order.
void LoadSample();

}  // namespace pravu
