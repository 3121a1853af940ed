/*
 * Hashes a password as slow work, copying the quick option beforehand because that work must not
 * touch the context.
 */
#include "server/web/passwords.h"

namespace vx::backend {

Outcome afterHashing(const Context& context, std::string password, HashedStep next) {
    return Outcome([password = std::move(password), cheap = context.options.quick,
                    next = std::move(next)](PasswordHashing& hashing) {
        return [hash = hashing.hash(password, cheap), next](Context& later) { return next(later, hash); };
    });
}

}  // namespace vx::backend
