#include "real48.h"

namespace real48_detail {

// Out of line, so that the inline conversions stay small.
void RaiseOverflow() { throw EOverflow(); }

}  // namespace real48_detail
