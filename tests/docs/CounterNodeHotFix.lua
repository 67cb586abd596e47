local Counter = class("QelbHotFix.CounterNodeHotFix")

function Counter:Add(amount)            -- the same name and as many parameters as the hook passes
  self.taps = (self.taps or 0) + 1      -- self is the module's own object, one for each of the app's
  self.instance:Add(amount * 2)         -- inside its replacement, a method runs its own body
  self.instance.star:SetActive(true)
end

function Counter:Celebrate()            -- a routine; it cannot call its own body
  wait(0.5)                             -- scaled seconds; also wait(), wait(condition) and wait(routine)
  self.instance.starAnim:PlayAll()
end

function Counter.Limit(grade) return 10 * grade end   -- a static method
