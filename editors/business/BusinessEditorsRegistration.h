#pragma once
// Registers every business editor in the built-in registry, under the names
// the catalog definitions use: the products' editors, frames and item
// managers, the product list, price schedules, custom fields, item options,
// hotels, rooms and restaurants, services, the catalog network, shopping
// carts, auctions, suppliers and classification codes. The area's one
// registration file: the frame and editor files register nothing.
class TInternalPluginsManager;

void RegisterBusinessEditors(TInternalPluginsManager& registry);
