#pragma once

#include <string>

/// The maker's promotion server: POST "promotion/v1/getPromotions" picks one of two promotions of our own for a
/// player, GET "promotion/v1/promoImpression", "promoClicked" and "promoClickAndImpression" count them, and GET
/// "promotion/v1/appIds" lists the maker's apps; the pictures are served under "promotion/v1/assets/". Every request
/// needs HTTP Basic authorisation with "promo.user" and "promo.password". By default it answers in-process at
/// "local://promo"; the setting "promo.url" points the client at a real server instead. Counts are kept in
/// "Services/promo.json" and each request is logged to "Services/promo.jsonl", never the password.
namespace Axle::PromotionServer {

/// The base address requests go to, without a trailing "/".
std::string Address();
std::string User();
std::string Password();

} // namespace Axle::PromotionServer
