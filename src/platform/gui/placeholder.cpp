// Drawing and showing services are added here.
