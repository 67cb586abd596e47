local Gift = class("GiftNode", "Node")  -- or "Page", or another class of the module
function Gift:Open()
  self.instance:Open()                  -- the base class's
end

local Spinner = class("Spinner")        -- a component: OnCreate, OnEnable, OnStart, Update, LateUpdate, OnDisable, OnDestroy
