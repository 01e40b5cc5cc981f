/*
 * Declares the hidden setting that holds the REST credentials and hands its value to the service
 * base class.
 */
#include "Plugins/WexelCloudServices/WexelCloudServices.h"

namespace Axle::Detail {

namespace {
const Setting k_credentials{"cloud.credentials", "", "The maker's REST servers' credentials as user:password",
                            Secrecy::Hidden};
} // namespace

std::string CloudServiceCredentials() {
    return k_credentials();
}

} // namespace Axle::Detail
