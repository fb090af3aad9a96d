#pragma once

class TsSkinManager;

// What the skin manager needs of a form's skin provider, which a form hands
// out as the answer to SKC_GETPROVIDER: the manager it paints with, and the
// rebuilding of the form's window region after a skin change.
class TacSkinProviderLink {
 public:
  virtual ~TacSkinProviderLink() = default;
  virtual TsSkinManager* SkinManager() const = 0;
  virtual void RebuildRegion() = 0;
};
