// The coin wallet: a total kept in the store as an encoded pair, so a hand-edited store reads
// as empty, and held within 0..kMaxCoins.
#pragma once

class GameApp;

class Wallet {
  public:
    explicit Wallet(GameApp& app) : _app(app) {}

    int getCoinTotal() const;
    // Adds n (negative spends) when the stored pair is valid and the result stays within
    // 0..kMaxCoins; otherwise writes nothing. Saves and backs up. Returns the coins actually
    // added: n, or 0 when refused. What a round shows must add this, never n.
    int addToCoins(int n);
    // A reward of n > 0 coins, credited as far as the wallet's cap allows (a full wallet takes
    // part or none of it). Returns the coins credited; what a screen shows must be this.
    int creditCoins(int n);

  private:
    GameApp& _app;
};
