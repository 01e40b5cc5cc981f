#pragma once

#include <string>

/// The maker's promotion server: POST "promotion/v1/getPromotions" picks one of two promotions of our own for a
/// player, GET "promotion/v1/promoImpression", "promoClicked" and "promoClickAndImpression" count them, and GET
/// "promotion/v1/appIds" lists the maker's apps; the pictures are served under "promotion/v1/assets/". Every request
/// needs HTTP Basic authorisation. By default it answers in-process at "local://promo" and asks for its own password,
/// "promo.localPassword"; the setting "promo.url" points the client at a real server instead, which gets the password
/// "promo.password" and no other. Counts are kept in
/// "Services/promo.json" and each request is logged to "Services/promo.jsonl", never the password.
namespace Axle::PromotionServer {

/// The base address requests go to, without a trailing "/".
std::string Address();
std::string User();
/// The password the client sends: "promo.password", or the in-process server's own when no server is named and
/// that setting is empty. Empty when a named server has no password in the settings.
std::string Password();

} // namespace Axle::PromotionServer
