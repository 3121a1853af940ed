/*
 * Writes an order as JSON text, from the inside out: toJson collects one object per item, and each
 * item nests its recipient and its product. Empty and zero fields are passed on like the others.
 */
#include "game/menu/gift_cards/kortiva_order.h"

#include "engine/core/json.h"

namespace vx {
namespace {

// The strings are what the service reads, so renaming a field of the struct must leave its key
// here unchanged.
JsonObject jsonOf(const OrderRecipientInformation& recipient) {
    return JsonObject()
        .add("Name", recipient.Name)
        .add("Attention", recipient.Attention)
        .add("Street", recipient.Street)
        .add("Street2", recipient.Street2)
        .add("Zip", recipient.Zip)
        .add("City", recipient.City)
        .add("CountryCode", recipient.CountryCode)
        .add("Auxiliary", recipient.Auxiliary);
}

JsonObject jsonOf(const OrderProduct& product) {
    return JsonObject().add("ProductId", product.ProductId).add("DeliveryMethod", product.DeliveryMethod);
}

JsonObject jsonOf(const KortivaOrderItem& item) {
    return JsonObject()
        .add("RecipientInformation", jsonOf(item.RecipientInformation))
        .add("Quantity", item.Quantity)
        .add("ItemValue", item.ItemValue)
        .add("Product", jsonOf(item.Product))
        .add("GiftwrapQuantity", item.GiftwrapQuantity)
        .add("OrderItemReference", item.OrderItemReference);
}

}  // namespace

std::string KortivaOrderSchema::toJson() const {
    JsonArray items;
    // The items keep their order. With none, the key is still written, with an empty array.
    for (const KortivaOrderItem& item : OrderItems) items.add(jsonOf(item));
    return JsonObject().add("OrderItems", items).text();
}

}  // namespace vx
