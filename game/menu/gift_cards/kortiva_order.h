// An order as the gift-card service Kortiva takes it. The fields' names are the keys of its JSON.
#pragma once

#include <string>
#include <vector>

namespace vx {

struct OrderRecipientInformation {
    std::string Name, Attention, Street, Street2, Zip, City, CountryCode, Auxiliary;
};

struct OrderProduct {
    int ProductId = 0;
    std::string DeliveryMethod;
};

struct KortivaOrderItem {
    OrderRecipientInformation RecipientInformation;
    int Quantity = 0;
    /// In DKK.
    int ItemValue = 0;
    OrderProduct Product;
    int GiftwrapQuantity = 0;
    std::string OrderItemReference;
};

struct KortivaOrderSchema {
    std::vector<KortivaOrderItem> OrderItems;

    std::string toJson() const;
};

}  // namespace vx
