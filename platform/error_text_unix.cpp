/*
 * Decodes strerror's bytes for an errno value as file names are decoded.
 */
#include "platform/error_text.h"

#include <cstring>

#include "text/file_name_text.h"

namespace platform
{

std::u16string ErrorText(int error)
{
    return DecodeFileName(std::strerror(error));
}

}  // namespace platform
