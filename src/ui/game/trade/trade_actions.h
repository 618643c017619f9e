#pragma once

#include <string>

#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/tasks/task.h"

namespace tavrik {

class X_Asset;
struct ITradableProperties;

/// One way of paying a trade. It reports once, through `OnTradeResult`, whether the player paid; an asynchronous way
/// reports when its payment has ended, and nothing if it is destroyed before.
class ITradeAction : public Object {
public:
    Event<bool> OnTradeResult;

    virtual void Execute(X_Asset& targetAsset, X_Asset& currentPlayer, const ITradableProperties& properties) = 0;

protected:
    void Report(bool success) const { OnTradeResult(success); }
};

/// Hands over the required items, unless a gate only asks to see them. It pays only with the check made at the
/// click: an item held in the hands brings the warning to put it away, and anything missing takes nothing.
class ItemsTradeAction : public ITradeAction {
public:
    explicit ItemsTradeAction(int validation) : validation(validation) {}

    void Execute(X_Asset& targetAsset, X_Asset& currentPlayer, const ITradableProperties& properties) override;

    int Validation() const { return validation; }

private:
    int validation;
};

/// Takes the point price from the game's score; a gate that keeps its price only asks for the score.
class PointsTradeAction : public ITradeAction {
public:
    void Execute(X_Asset& targetAsset, X_Asset& currentPlayer, const ITradableProperties& properties) override;
};

/// Buys the asset with coins from the game's creator. Too few coins offer `getCoins`; a failing server says that
/// buying is not possible now. Neither takes anything.
class CoinsTradeAction : public ITradeAction {
public:
    explicit CoinsTradeAction(Handler<> getCoins) : getCoins(std::move(getCoins)) {}

    void Execute(X_Asset& targetAsset, X_Asset& currentPlayer, const ITradableProperties& properties) override;

private:
    Task<> Purchase(Ref<X_Asset> target, Ref<X_Asset> player, int price);

    Handler<> getCoins;
    TaskHandle purchase;
};

/// Pays with a rewarded ad watched to its end, which counts as a view for the game's creator. Free for the creator,
/// who only counts the view, and in Studio.
class AdsTradeAction : public ITradeAction {
public:
    static constexpr const char* AdPlacement = "CreatorAds";

    void Execute(X_Asset& targetAsset, X_Asset& currentPlayer, const ITradableProperties& properties) override;

    const std::string& AdSource() const { return adSource; }

private:
    Task<> Watch();

    std::string adSource;
    bool rewarded = false;
    TaskHandle watching;
};

}  // namespace tavrik
