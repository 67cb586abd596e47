return {burst = "_burst.svg"}
